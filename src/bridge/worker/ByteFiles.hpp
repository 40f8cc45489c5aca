#pragma once
// The raw byte files that the asset library loaded (the opening books), as the books read them:
// each file once, released by the reader after parsing.

#include <string>
#include <vector>

namespace trivok {

struct ByteFile {
    std::string name;   // the file's name without its extension
    std::string array;  // its bytes
};

class ByteFileSource {
  public:
    virtual ~ByteFileSource() = default;
    [[nodiscard]] virtual std::vector<ByteFile> getAllByteArrays() const = 0;
    virtual void destroyAllByteArrays() = 0;
};

}  // namespace trivok
