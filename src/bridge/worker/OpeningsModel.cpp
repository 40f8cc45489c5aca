/*
 * Loads opening books as lists of lines, either from a byte file source or from bytes already in
 * memory. The name decides the role: the root builds a child per file and each child parses its
 * own, and every load ends in completed.
 */
#include "bridge/worker/OpeningsModel.hpp"

#include <utility>

#include "framework/utils/Log.hpp"

namespace trivok {

OpeningsModel::OpeningsModel(std::string name) : _name(std::move(name)) {}

void OpeningsModel::init(ByteFileSource& files, const Progress& progress) {
    const std::vector<ByteFile> entries = files.getAllByteArrays();
    if (isRoot()) {
        for (const ByteFile& entry : entries) {
            auto child = std::make_shared<OpeningsModel>(entry.name);
            // The child asks the source for the files again and takes the first entry of its name.
            // It passes no source to completed, so the files stay until the root has read them
            // all.
            child->init(files);
            _children.push_back(std::move(child));
        }
        completed(&files, progress);
        return;
    }
    for (const ByteFile& entry : entries) {
        if (entry.name == _name) {
            parse(entry.array);
            break;
        }
    }
    completed(nullptr, progress);
}

void OpeningsModel::initWithByteArray(std::string_view bytes) {
    parse(bytes);
    completed(nullptr, {});
}

std::shared_ptr<OpeningsModel> OpeningsModel::gets(std::string_view name) {
    // shared_from_this throws unless a shared_ptr already owns this model.
    if (_name == name) return shared_from_this();
    for (const auto& child : _children) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

std::vector<std::string> OpeningsModel::splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest after the last line end is always added: "a\r\nb\n" gives "a", "b" and an empty
    // line, and empty text gives one empty line.
    lines.emplace_back(text.substr(start));
    return lines;
}

void OpeningsModel::parse(std::string_view bytes) {
    _lines = std::make_shared<const OpeningLines>(splitLines(bytes));
}

void OpeningsModel::completed(ByteFileSource* files, const Progress& progress) {
    if (files) files->destroyAllByteArrays();
    Log::info("DictioanyModel :: initCompleted :: " + _name +
              " total lines = " + std::to_string(_lines ? _lines->size() : 0));
    if (progress) progress(1.0);
}

}  // namespace trivok
