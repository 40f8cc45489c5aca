#pragma once
// The opening books: the root model holds one child per book file, a child holds its book's lines
// in file order. The engines' book managers read a child's lines.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/worker/ByteFiles.hpp"
#include "engine/base/ChessOpeningsManager.hpp"

namespace trivok {

class OpeningsModel : public std::enable_shared_from_this<OpeningsModel> {
  public:
    using Progress = std::function<void(double)>;

    explicit OpeningsModel(std::string name = std::string(ROOT_NAME));

    // Root: makes one child per byte file of `files`, in the order given, then releases the files
    // and reports 1 to `progress`. A book: reads the file of its own name.
    void init(ByteFileSource& files, const Progress& progress = {});
    // A book from the given bytes (the worker's embedded copies).
    void initWithByteArray(std::string_view bytes);

    // Itself when it has that name, else its first child of that name, else none.
    [[nodiscard]] std::shared_ptr<OpeningsModel> gets(std::string_view name);

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::vector<std::shared_ptr<OpeningsModel>>& children() const {
        return _children;
    }
    // A book's lines; none in the root.
    [[nodiscard]] std::shared_ptr<const OpeningLines> allLinesRaw() const { return _lines; }

    // Lines end at LF, CR or CRLF: a carriage return must never become a move code.
    static std::vector<std::string> splitLines(std::string_view text);

  private:
    static constexpr std::string_view ROOT_NAME = "root";

    [[nodiscard]] bool isRoot() const { return _name == ROOT_NAME; }
    void parse(std::string_view bytes);
    void completed(ByteFileSource* files, const Progress& progress);

    std::string _name;
    std::vector<std::shared_ptr<OpeningsModel>> _children;
    std::shared_ptr<const OpeningLines> _lines;
};

}  // namespace trivok
