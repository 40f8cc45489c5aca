#pragma once
// The game's yes/no box: a title, a message and two round buttons, shown at once over any open
// dialog and answering through a callback once it has left the manager. The back key answers no.
// On the desktop it is also the modal that stands in for a phone's native yes/no dialog. As a
// notice it asks nothing and has the one button that closes it.

#include <memory>
#include <string>

#include "views/dialogs/BaseChessDialog.hpp"

namespace trivok {

class ButtonCircleDialogClose;
class ButtonCircleDialogOK;

class DialogMessageBox : public BaseChessDialog {
  public:
    struct Params {
        std::string title;
        std::string message;
        Callback<bool> callback;  // the choice: true for yes
        bool notice = false;      // one button, nothing to choose
    };

    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Shows the box on top of whatever is open; `callback` hears the choice.
    static void show(const std::string& message, const std::string& title,
                     Callback<bool> callback = {});
    // Shows a notice: the message and one button that closes it.
    static void showNotice(const std::string& message, const std::string& title);

    explicit DialogMessageBox(ViewParams params);

    [[nodiscard]] bool choice() const { return _choice; }

  protected:
    void initGraphics() override;
    void animateHide() override;

  private:
    void onNo();
    void onYes();

    std::string _title;
    std::string _message;
    Callback<bool> _callback;
    bool _notice = false;
    bool _choice = false;
    std::shared_ptr<TextField> txtMessage;
    std::shared_ptr<ButtonCircleDialogClose> cmdNo;
    std::shared_ptr<ButtonCircleDialogOK> cmdYes;
};

}  // namespace trivok
