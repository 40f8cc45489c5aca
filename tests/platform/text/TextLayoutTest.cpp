/*
 * Checks how text is measured, broken into lines and shrunk to fit a box, first on TextLayout and
 * then through TextField. Line widths are given for a font size of one, so a width in pixels is
 * the measure times the size, and a pixel limit is divided by the size before it goes to lines().
 */
#include "platform/text/TextLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/FontLibrary.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With several tests in one process this runs again on the same library, so a repeated
        // call has to succeed too.
        ASSERT_TRUE(FontLibrary::instance().addBundledFonts());
        font = FontLibrary::instance().find("Roboto");
    }
    FontPtr font;
};

TEST_F(TextLayoutTest, FitsALineByScalingOneMeasure) {
    const TextLayout layout(font, "Новая игра");
    const double em = layout.lines(1e9, false).front().width;
    // Above 3 the width limit gives less than 200 / 3, about 67, so the width decides and not the
    // largest size of 100.
    ASSERT_GT(em, 3);
    // Width-bound, height-bound, and small enough already.
    EXPECT_NEAR(layout.fitSize(100, 200, 1000, false), 200 / em, 1e-9);
    EXPECT_NEAR(layout.fitSize(100, 1e6, 30, false), 30 / font->lineHeight(), 1e-9);
    EXPECT_EQ(layout.fitSize(10, 1e6, 1e6, false), 10);
}

TEST_F(TextLayoutTest, BreaksAtBlanksAndCutsOnlyWordsLongerThanALine) {
    const TextLayout layout(font, "aa bb  cc\nlonglonglong");
    const double word = TextLayout(font, "aa").lines(1e9, false).front().width;
    const auto lines = layout.lines(word * 1.5, true);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NEAR(lines[0].width, word, 1e-9);  // "aa", the blank after it left out
    EXPECT_EQ(lines[2].paragraph, 0);
    EXPECT_EQ(lines[3].paragraph, 1);
    EXPECT_EQ(layout.lines(1e9, true).size(), 2u);
    // Wrapped and shrunk, no word is cut.
    const double size = layout.fitSize(40, 100, 200, true);
    // Two lines for two paragraphs: at the chosen size each fits whole.
    const auto fitted = layout.lines(100 / size, true);
    EXPECT_EQ(fitted.size(), 2u);
}

TEST_F(TextLayoutTest, AFieldReportsTheSizeAutoScaleChose) {
    TextField field(120, 40, "Настройки", "Roboto", 40);
    // Without auto scale there is no chosen size, and NaN says so.
    EXPECT_TRUE(std::isnan(field.realFontSize()));
    field.setAutoScale(true);
    const double size = field.realFontSize();
    EXPECT_LT(size, 40);
    EXPECT_LE(field.textBounds().width, 120 - 2 * TextField::GUTTER + 1e-9);
    field.setText("OK");
    EXPECT_GT(field.realFontSize(), size);
}

TEST_F(TextLayoutTest, ItalicTextTakesTheItalicFaceOfItsWeightAndAFamilyWithoutOneStaysUpright) {
    const FontLibrary& fonts = FontLibrary::instance();
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const FontPtr upright = fonts.find("Roboto", bold);
        const FontPtr italic = fonts.find("Roboto", bold, true);
        ASSERT_TRUE(upright && italic);
        EXPECT_NE(italic, upright);
        EXPECT_NE(italic, fonts.find("Roboto", !bold, true));
        // The same pointer comes back, not merely a similar face.
        EXPECT_EQ(fonts.find("Roboto Slab", bold, true), fonts.find("Roboto Slab", bold));
    }
    // The field lays its text out again in the other face.
    TextField field(400, 60, "Quick brown fox", "Roboto", 30);
    const double upright = field.textBounds().width;
    field.setItalic(true);
    EXPECT_NE(field.textBounds().width, upright);
    field.setItalic(false);
    EXPECT_DOUBLE_EQ(field.textBounds().width, upright);
}

}  // namespace
}  // namespace trivok
