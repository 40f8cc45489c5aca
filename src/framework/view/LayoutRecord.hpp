#pragma once
// One child record of the layout file, read field by field. The file is ours, but a slip in it
// must not reach the display tree: a number that is missing, of another kind or not finite reads
// as its fallback, and a text that is missing or of another kind reads as empty.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class LayoutRecord {
  public:
    explicit LayoutRecord(const nlohmann::json& record) : _record(record) {}

    [[nodiscard]] double number(const char* key, double fallback = 0) const;
    [[nodiscard]] std::string text(const char* key) const;
    // The picture that an area record named "img_..." shows: its name up to a "__" suffix, which
    // only tells records of one picture apart. Empty for any other record.
    [[nodiscard]] std::string picture() const;

  private:
    const nlohmann::json& _record;
};

}  // namespace trivok
