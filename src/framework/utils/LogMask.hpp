#pragma once
// Hides secrets in a log line: the value of a token, key, session key or signature, written as
// a form or query variable (name=value) or a JSON member ("name": "value"), becomes "***".

#include <string>
#include <string_view>

namespace trivok {

class LogMask {
  public:
    static std::string mask(std::string_view line);
};

}  // namespace trivok
