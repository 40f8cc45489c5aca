#pragma once
// The panel's own alert, shown when no native yes/no dialog is installed: a dimmed overlay over
// the whole stage with a box holding the title, the message and one "ok" button; a tap on the
// button takes it away. It swallows every touch while it is up.

#include <memory>
#include <string>

#include "platform/display/Node.hpp"

namespace trivok {

class DebugAlert : public Node {
  public:
    static constexpr double BOX_WIDTH = 360;
    static constexpr const char* OK_LABEL = "ok";

    // An alert covering a stage of `width` by `height`.
    static std::shared_ptr<DebugAlert> create(const std::string& title, const std::string& message,
                                              double width, double height);

    [[nodiscard]] const std::shared_ptr<Node>& okButton() const { return _ok; }
    // Takes the alert away.
    void close();

  private:
    void build(const std::string& title, const std::string& message, double width, double height);

    std::shared_ptr<Node> _ok;
};

}  // namespace trivok
