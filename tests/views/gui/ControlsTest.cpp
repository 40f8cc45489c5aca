/*
 * Exercises the dialog controls in a started app: toggles, a bound label, the slider, the room
 * plate and the input box. The fixture builds the layout controls through the registry and hangs
 * them on a half-scale holder on the stage. Touches are then sent at stage coordinates taken from
 * a control's bounds, so hit testing and the holder's scale take part in each result. Outcomes are
 * read from the control's state and from callbacks that count or log. Typed text and edit keys go
 * straight to the native input instead of through the touch adapter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextInput.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/GUIConstructor.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/gui/dialogs/dialogElements/ToolTipWood.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// Controls built by the layout builder's registry, on a half-scale holder like a dialog's body.
class Controls : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(app.startUp());
        holder = std::make_shared<SpriteEx>();
        holder->setScale(0.5);
        holder->setPosition(300, 300);
        app.display->stage()->addChild(holder);
    }
    void TearDown() override { holder->removeFromParent(); }

    // The registry is asked by the class's own JSON_NAME and the factory runs with empty
    // parameters, so a control gets no help from a dialog. Positions are in the holder's units:
    // 200 here is 100 on the stage.
    template <class T>
    std::shared_ptr<T> make(double x = 0, double y = 0) {
        const auto* factory = GUIConstructor::getClassByShortName(T::JSON_NAME);
        EXPECT_NE(factory, nullptr) << T::JSON_NAME;
        auto control = std::dynamic_pointer_cast<T>((*factory)({}));
        control->setPosition(x, y);
        holder->addChild(control);
        return control;
    }
    // The bounds are taken against no particular node, which gives the coordinates that the touch
    // adapter is fed with. Asking the node for x() and y() instead would give positions inside its
    // parent.
    Point middle(const Node& node) {
        const Rect r = node.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(Point at) {
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }
    void tap(const Node& node) { tap(middle(node)); }

    AppDriver app;
    std::shared_ptr<SpriteEx> holder;
};

// A log of callbacks, named by the control that called.
struct Calls {
    std::vector<std::string> log;
    // The lambda keeps a pointer to this log, so the log has to outlive any call the control may
    // still make.
    Callback<> note(const std::shared_ptr<SpriteEx>& owner, std::string what) {
        return Callback<>(owner, [this, what](SpriteEx&) { log.push_back(what); });
    }
};

TEST_F(Controls, TapsOnCheckBoxesAndRadiosCallBackByTheirRules) {
    using Maker = std::function<std::shared_ptr<BaseDialogToggleEx>(Controls&, int)>;
    const Maker box = [](Controls& t, int i) { return t.make<CheckBoxClassical>(i * 200, 0); };
    const Maker plate = [](Controls& t, int i) { return t.make<CheckBoxWoodNarrow>(i * 260, 0); };
    const Maker radio = [](Controls& t, int i) { return t.make<GreenRadioButton>(i * 200, 0); };
    struct Case {
        const char* what;
        Maker make;
        bool grouped;        // with a second member that holds the choice unless this one does
        bool startSelected;  // the tapped control
        bool selectedAfter;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        // A square box toggles both ways and reports both.
        {"box off", box, false, false, true, {"changed", "clicked"}},
        {"box on", box, false, true, false, {"changed", "clicked"}},
        // A plate only selects; the plate it clears says nothing; a tap on the chosen one
        // changes nothing but still clicks.
        {"plate off", plate, true, false, true, {"changed", "clicked"}},
        {"plate on", plate, true, true, true, {"clicked"}},
        // A radio reports being cleared by its group too, before the new one's change.
        {"radio off", radio, true, false, true, {"other changed", "changed", "clicked"}},
        {"radio on", radio, true, true, true, {"clicked"}},
    };
    // For "radio off" the other radio starts selected and the tap lands on the unselected face of
    // the first. The log then reads "other changed", "changed", "clicked", and only the tapped
    // radio is left selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tapped = c.make(*this, 0);
        const auto other = c.make(*this, 1);
        // Each member is told about the other, because the link is made one way at a time. In a
        // grouped case exactly one of the two starts out selected.
        if (c.grouped) {
            tapped->addGroupItem(other);
            other->addGroupItem(tapped);
            (c.startSelected ? tapped : other)->setSelected(true);
        } else {
            tapped->setSelected(c.startSelected);
        }
        Calls calls;
        // The callbacks are attached after the starting selection is made, so the log holds
        // nothing but what the tap causes.
        tapped->onChangedCallback = calls.note(tapped, "changed");
        tapped->onClickedCallback = calls.note(tapped, "clicked");
        other->onChangedCallback = calls.note(other, "other changed");
        // Just one of the two faces shows at a time, so the tap has to aim at the one that matches
        // the present state.
        tap(tapped->selected() ? *tapped->buttonOn : *tapped->buttonOff);
        EXPECT_EQ(tapped->selected(), c.selectedAfter);
        EXPECT_EQ(tapped->buttonOn->visible(), c.selectedAfter);
        EXPECT_EQ(tapped->buttonOff->visible(), !c.selectedAfter);
        // This holds in all six cases: an ungrouped neighbour was never selected, and a grouped
        // one has lost the choice or never had it.
        EXPECT_FALSE(other->selected());
        EXPECT_EQ(calls.log, c.calls);
        // The next case builds its pair at the same places on the same holder, so this pair must
        // go first or it would share the spot with the new one. Its callbacks also point at a log
        // that ends with this round.
        for (const auto& control : {tapped, other}) {
            control->destroy();
            control->removeFromParent();
        }
    }
}

TEST_F(Controls, EachToggleClassBuildsAsItselfFromAnEntryOfItsOwn) {
    const std::vector<std::pair<std::string, std::shared_ptr<BaseDialogToggleEx>>> built = {
        {CheckBoxClassical::JSON_NAME, make<CheckBoxClassical>()},
        {CheckBoxOnOff::JSON_NAME, make<CheckBoxOnOff>()},
        {CheckBoxWood::JSON_NAME, make<CheckBoxWood>()},
        {CheckBoxWoodWide::JSON_NAME, make<CheckBoxWoodWide>()},
        {CheckBoxWoodNarrow::JSON_NAME, make<CheckBoxWoodNarrow>()},
        {GreenRadioButton::JSON_NAME, make<GreenRadioButton>()},
    };
    // A toggle class that forgot to declare its own JSON_NAME would silently inherit the one of
    // its base. Two entries would then carry the same name, and the set would end up smaller than
    // the list.
    std::set<std::string> names;
    for (const auto& [name, control] : built) {
        EXPECT_EQ(control->jsonName(), name);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), built.size());
}

TEST_F(Controls, DisabledControlsIgnoreTapsInBothLooks) {
    const auto classical = make<CheckBoxClassical>(0, 0);  // filtered
    const auto wood = make<CheckBoxWood>(400, 0);          // faded
    const auto radio = make<GreenRadioButton>(0, 300);     // filtered
    int clicks = 0;
    for (const std::shared_ptr<BaseDialogToggleEx>& control :
         std::vector<std::shared_ptr<BaseDialogToggleEx>>{classical, wood, radio}) {
        control->onClickedCallback = Callback<>(control, [&clicks](SpriteEx&) { ++clicks; });
        control->setEnabled(false);
        // All three start unselected, so the "off" face is the one on show and a tap that got
        // through would select the control.
        tap(*control->buttonOff);
        EXPECT_FALSE(control->selected());
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(classical->filter().has_value());
    // A touchable face therefore doesn't prove that a control is enabled: the tap above was
    // ignored with this face still touchable.
    EXPECT_TRUE(classical->buttonOff->touchable());  // filtered faces stay touchable
    EXPECT_FALSE(wood->filter().has_value());
    EXPECT_DOUBLE_EQ(wood->buttonOff->alpha(), BaseDialogToggleEx::FADED_ALPHA);
    EXPECT_FALSE(wood->buttonOff->touchable());

    // Enabling has to undo the look and the deafness together. The click callback set before the
    // disabling is still in place, which brings the count to 1.
    classical->setEnabled(true);
    EXPECT_FALSE(classical->filter().has_value());
    tap(*classical->buttonOff);
    EXPECT_TRUE(classical->selected());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ABoundLabelActsAsTheBoxOnlyWhileEnabled) {
    const auto box = make<CheckBoxClassical>(0, 0);
    auto label = std::make_shared<TextField>(300, 80, "Random colours");
    label->setPosition(100, -40);
    holder->addChild(label);
    // From here a tap on the label has to do all that a tap on the box does: change the selection
    // and report the click.
    box->setRelatedLabel(label);
    int clicks = 0;
    box->onClickedCallback = Callback<>(box, [&clicks](SpriteEx&) { ++clicks; });
    tap(*label);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(clicks, 1);
    box->setEnabled(false);
    tap(*label);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(clicks, 1);
    // Unbound (as at destroy), the label no longer reaches the box.
    box->setEnabled(true);
    // The box is enabled again first, so that the lost binding and not the disabled state is what
    // stops the tap. The selection stays true, where a tap that got through would have cleared it.
    box->destroy();
    tap(*label);
    EXPECT_TRUE(box->selected());
}

TEST_F(Controls, AGroupHoldsItsMembersWeakly) {
    auto first = make<GreenRadioButton>(0, 0);
    // The pointer returned by make dies at the end of this statement, which leaves the holder's
    // child list as the only strong owner of the second radio.
    std::weak_ptr<GreenRadioButton> second = make<GreenRadioButton>(200, 0);
    first->addGroupItem(second.lock());
    second.lock()->addGroupItem(first);
    // The temporary strong pointer lives until the end of the statement, so the radio can finish
    // its own removal before it expires.
    second.lock()->removeFromParent();
    EXPECT_TRUE(second.expired());  // no cycle keeps it
    first->setSelected(true);       // and clearing a gone member is harmless
    EXPECT_TRUE(first->selected());
}

TEST_F(Controls, WoodenPlatesCaptionBothFacesInOneBox) {
    const auto plate = make<CheckBoxWoodNarrow>(0, 0);
    plate->setText("5 min");
    ASSERT_TRUE(plate->captionOff() && plate->captionOn());
    // The two faces have caption colours of their own, brown for off and green for on, but share
    // one box width, so the text doesn't change its room when the plate toggles.
    EXPECT_EQ(plate->captionOff()->color(), 0x905624);
    EXPECT_EQ(plate->captionOn()->color(), 0x576D33);
    EXPECT_EQ(plate->captionOff()->boxWidth(), plate->captionOn()->boxWidth());
    EXPECT_EQ(plate->captionOff()->text(), "5 min");
    plate->setText("15 min");
    EXPECT_EQ(plate->captionOn()->text(), "15 min");
    // No text means no caption field at all, which is not the same as a field with an empty
    // string.
    plate->setText(std::nullopt);
    EXPECT_EQ(plate->captionOff(), nullptr);
}

TEST_F(Controls, TheSliderClampsReportsOncePerReleaseAndShowsThePercent) {
    const auto slider = make<SliderGreen>(0, 0);
    slider->toolTipContainer = holder;
    // A fresh slider draws the value 0: no fill, the handle at the start.
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    ASSERT_TRUE(slider->spProgress->clipRect());
    EXPECT_DOUBLE_EQ(slider->spProgress->clipRect()->width, 0);
    EXPECT_DOUBLE_EQ(slider->spButton->x(), slider->buttonX0());

    int changes = 0;
    slider->onChangedCallback = Callback<>(slider, [&changes](SpriteEx&) { ++changes; });
    // The bar's bounds are in stage units, so a quarter of its width is a value of 0.25 whatever
    // the holder's scale.
    const Rect bar = slider->spBack->bounds(nullptr);
    const auto tip = ToolTipWood::instance();
    // The finger stays down after this. The moves that follow continue the same drag, and the test
    // has to send the release itself.
    auto drag = [&](double fromX, double toX) {
        app.display->touches().press(1, {fromX, bar.y + bar.height / 2});
        app.display->touches().move(1, {toX, bar.y + bar.height / 2});
    };
    drag(bar.x + 10, bar.x - 100);  // past the left end
    EXPECT_EQ(changes, 0);          // nothing reported while dragging
    ASSERT_TRUE(tip->text());
    // The tip counts from 1 to 100 and not from 0: value 0 reads "1 %", 0.25 reads "26 %", 0.5
    // reads "51 %" and 1 reads "100 %".
    EXPECT_EQ(*tip->text(), "1 %");
    EXPECT_TRUE(tip->visible() && tip->parentNode() == holder.get());
    app.display->touches().move(1, {bar.x + bar.width + 100, bar.y + bar.height / 2});
    EXPECT_EQ(*tip->text(), "100 %");
    app.display->touches().move(1, {bar.x + bar.width * 0.25, bar.y + bar.height / 2});
    EXPECT_EQ(*tip->text(), "26 %");
    app.display->touches().release(1, {bar.x + bar.width * 0.25, bar.y + bar.height / 2});
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(slider->value(), 0.25, 1e-9);
    EXPECT_EQ(tip->parentNode(), nullptr);  // hidden at the release

    // A tap where the value already is still reports once; setting the same value does not.
    tap({bar.x + bar.width * 0.25, bar.y + bar.height / 2});
    EXPECT_EQ(changes, 2);
    slider->setValue(slider->value());
    EXPECT_EQ(changes, 2);
    // Stored values are outside input: clamped, NaN as 0.
    for (const auto& [given, read] :
         std::vector<std::pair<double, double>>{{7.5, 1}, {-3, 0}, {std::nan(""), 0}, {0.4, 0.4}}) {
        slider->setValue(given);
        EXPECT_DOUBLE_EQ(slider->value(), read) << given;
    }
    EXPECT_EQ(SliderGreen::percentText(0.5), "51 %");

    // Disabled: touches do nothing, the handle greys.
    slider->setEnabled(false);
    EXPECT_TRUE(slider->spButton->filter().has_value());
    // The value is 0.4 from the last stored one, while a tap five units from the left end would
    // set one near 0, so a touch that got through would show.
    const double before = slider->value();
    tap({bar.x + 5, bar.y + bar.height / 2});
    EXPECT_DOUBLE_EQ(slider->value(), before);
}

TEST_F(Controls, ASliderTornDownMidDragTakesItsToolTipAway) {
    auto slider = make<SliderGreen>(0, 0);
    slider->toolTipContainer = holder;
    const Rect bar = slider->spBack->bounds(nullptr);
    app.display->touches().press(1, {bar.x + 10, bar.y + 5});
    app.display->touches().move(1, {bar.x + 60, bar.y + 5});
    // Without this check the later one would pass even if the tip had never appeared.
    ASSERT_NE(ToolTipWood::instance()->parentNode(), nullptr);
    // The tip is one shared instance and not part of the slider, so the slider must take it off
    // the holder itself when it goes before the release.
    slider->destroy();
    slider->removeFromParent();
    EXPECT_EQ(ToolTipWood::instance()->parentNode(), nullptr);
    // The finger still comes up after the slider has gone, and the release must find nothing to
    // call.
    app.display->touches().release(1, {bar.x + 60, bar.y + 5});
}

TEST_F(Controls, TheRoomPlateShowsTheNumberOrTheWordForANewRoom) {
    const auto plate = make<TextPitWithButton>(0, 0);
    ASSERT_TRUE(plate->txtText && plate->cmdCancel);
    GameSessionInfoVO room;
    room.pvpRoomID = 57;
    const double layoutX = plate->txtText->x();
    // A room is passed by pointer, and null stands for a room not made yet. A number shows as "#"
    // with the ID, here "#57", at the place the layout gave it, and with the cancel button
    // visible.
    plate->setRoom(&room);
    EXPECT_EQ(plate->txtText->text(), "#57");
    EXPECT_TRUE(plate->cmdCancel->visible());
    EXPECT_DOUBLE_EQ(plate->txtText->x(), layoutX);
    plate->setRoom(nullptr);
    // The word of the language in use ("new" in English); never the key.
    const std::string word = BaseChessDialog::LANG("room_new");
    EXPECT_NE(word, "room_new");
    EXPECT_EQ(plate->txtText->text(), word);
    EXPECT_EQ(plate->text(), word);
    EXPECT_FALSE(plate->cmdCancel->visible());
    // The word is centred on the plate: the middle of its box has to match half the plate's width
    // to within one unit. The number shown before kept the layout's place.
    EXPECT_NEAR(plate->txtText->x() + plate->txtText->boxWidth() / 2, plate->width() / 2, 1);
    const auto bevel = std::dynamic_pointer_cast<TextField>(plate->getUIItem("txtText_bevel"));
    ASSERT_TRUE(bevel);
    EXPECT_EQ(bevel->text(), word);
    // The raised copy is a separate field, found under the text's name with "_bevel" added, so
    // both its words and its position have to follow.
    EXPECT_DOUBLE_EQ(bevel->x(), plate->txtText->x());
}

// An input box on the half-scale holder: each way of ending the typing keeps what was typed,
// tells the owner once and hands the keyboard back; an empty entry shows the placeholder again.
TEST_F(Controls, AnInputBoxTypesOverItsTextAndEveryEndKeepsTheTyping) {
    auto field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, 300, 60, "Name?",
                                               std::nullopt, 40, Color(0x905624));
    field->dummyInputText = "Name?";
    field->setPosition(40, 80);
    holder->addChild(field);
    field->createInput();
    int changes = 0;
    field->inputChanged().add(Callback<>::unowned([&] { ++changes; }));
    const struct {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"enter", [&] { field->nativeInput()->onEditKey(EditKey::Enter); }},
        {"escape",
         [&] {
             EXPECT_TRUE(field->nativeInput()->takesEscape());  // not the back key while typing
             field->nativeInput()->onEditKey(EditKey::Escape);
         }},
        {"a tap elsewhere",
         [&] {
             tap(Point{5, 5});
         }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        // The first round leaves "Ann" in the field, so each round starts again from the
        // placeholder and a zero count.
        changes = 0;
        field->setText("Name?");
        tap(*field);
        const auto input = field->nativeInput();
        ASSERT_NE(input, nullptr);
        // The native input hangs on the stage itself and not on the half-scale holder, so it must
        // be placed at the field's global corner: (40, 80) on the holder comes to (320, 340).
        ASSERT_EQ(input->parentNode(), app.display->stage().get());
        EXPECT_EQ(app.display->touches().focus(), input);
        EXPECT_EQ(input->text(), "");  // the placeholder is not offered as text
        const Point corner = field->localToGlobal({0, 0});
        EXPECT_DOUBLE_EQ(input->x(), corner.x);
        EXPECT_DOUBLE_EQ(input->y(), corner.y);
        field->startInput();  // while open, nothing more
        EXPECT_EQ(input->parentNode(), app.display->stage().get());
        input->onTextInput("Ann");
        end.end();
        EXPECT_EQ(input->parentNode(), nullptr);
        EXPECT_EQ(field->text(), "Ann");
        EXPECT_EQ(field->getInputText(), "Ann");
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(app.display->touches().focus(), nullptr);
    }

    // The same box again: it holds the text, stops at ten characters, and an empty entry
    // brings the placeholder back.
    tap(*field);
    const auto input = field->nativeInput();
    EXPECT_EQ(input->text(), "Ann");
    // Three letters are there already, so only seven of the twelve typed ones fit under the limit
    // of ten.
    input->onTextInput("abcdefghijkl");
    EXPECT_EQ(input->text(), "Annabcdefg");
    // Twelve presses for ten characters: the two extra ones meet an empty text and must do
    // nothing.
    for (int i = 0; i < 12; ++i)
        input->onEditKey(EditKey::Backspace);
    input->onEditKey(EditKey::Enter);
    EXPECT_EQ(field->text(), "Name?");
    // text() gives what is drawn, which is the placeholder, while getInputText() gives what was
    // entered, so a caller must use the latter to tell that nothing was typed.
    EXPECT_EQ(field->getInputText(), "");

    // A touch that ends outside the field opens nothing.
    app.display->touches().press(1, middle(*field));
    app.display->touches().release(1, {5, 5});
    EXPECT_EQ(input->parentNode(), nullptr);
}

}  // namespace
}  // namespace trivok
