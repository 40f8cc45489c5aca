#pragma once
// The developer panel's value box: a black 300 by 150 box with a caption, a field holding the
// text last stored under its key in "debug" ("0" when none), a green OK button that stores the
// typed text (unflushed) and calls back, and a red cancel button that only calls back. Enter in
// the field counts as OK. The caller adds it to the overlay and takes it away.

#include <memory>
#include <string>

#include "platform/display/Node.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class TextInput;

class DialogEnterValue : public Node {
  public:
    static constexpr double WIDTH = 300;
    static constexpr double HEIGHT = 150;
    static constexpr const char* EMPTY_VALUE = "0";

    // A box centred in one of `width` by `height`.
    static std::shared_ptr<DialogEnterValue> create(const std::string& caption,
                                                    const std::string& key, Callback<> onOk,
                                                    Callback<> onCancel, double width,
                                                    double height);

    [[nodiscard]] const std::shared_ptr<TextInput>& input() const { return _input; }
    [[nodiscard]] const std::shared_ptr<Node>& okButton() const { return _ok; }
    [[nodiscard]] const std::shared_ptr<Node>& cancelButton() const { return _cancel; }

    void ok();
    void cancel();

    DialogEnterValue(std::string key, Callback<> onOk, Callback<> onCancel);

  private:
    void build(const std::string& caption);
    std::shared_ptr<Node> makeButton(double x, Color color, bool tick);

    std::string _key;
    Callback<> _onOk;
    Callback<> _onCancel;
    std::shared_ptr<TextInput> _input;
    std::shared_ptr<Node> _ok;
    std::shared_ptr<Node> _cancel;
};

}  // namespace trivok
