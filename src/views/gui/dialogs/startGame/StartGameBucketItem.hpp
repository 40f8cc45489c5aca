#pragma once
// A choice tile of the new-game dialog's first screen: a large radio tile with an icon in a pit
// and two lines of text, gold with a lit icon while chosen, dim while not. The whole tile takes
// the touch; a finger lifted inside it chooses it.

#include <memory>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class GreenRadioButton;
class Image;
class TextField;

class StartGameBucketItem : public BaseChessDialog {
  public:
    explicit StartGameBucketItem(ViewParams params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // The two lines and the icon's picture.
    void init(const std::string& line1, const std::string& line2, const std::string& icon);
    void updateStateByRadioSelected();
    [[nodiscard]] bool isNew() const;
    void setIsNew(bool on);

    std::shared_ptr<GreenRadioButton> radioButton;
    std::shared_ptr<TextField> txtTextLine1;
    std::shared_ptr<TextField> txtTextLine2;
    std::shared_ptr<Image> imgIcon;
    Callback<> onClickedCallback;

  protected:
    void afterCreate() override;
    void initGraphics() override;
    void animateShow() override {}
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

  private:
    std::shared_ptr<Image> _tag;
};

}  // namespace trivok
