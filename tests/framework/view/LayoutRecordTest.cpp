/*
 * Reads a layout record from JSON and checks that a missing or unusable field gives a fallback
 * instead of an error. The second test derives a picture name from the class and name fields.
 */
#include "framework/view/LayoutRecord.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace trivok {
namespace {

using nlohmann::json;

TEST(LayoutRecord, ReadsFiniteNumbersAndTextsElseTheFallback) {
    json record = json::parse(R"({"w": 120, "x": -3.5, "name": "btn", "h": "wide", "font": 12})");
    // JSON text has no spelling for NaN or infinity, so both are put in after parsing.
    record["nan"] = std::nan("");
    record["inf"] = INFINITY;
    const LayoutRecord layout(record);
    EXPECT_EQ(layout.number("w", 100), 120);
    EXPECT_EQ(layout.number("x"), -3.5);
    for (const char* key : {"missing", "h", "name", "nan", "inf"}) {
        EXPECT_EQ(layout.number(key, 7), 7) << key;
    }
    EXPECT_EQ(layout.text("name"), "btn");
    // A number is not turned into text.
    EXPECT_EQ(layout.text("font"), "");
    EXPECT_EQ(layout.text("missing"), "");
    // A record that is no object reads as empty.
    EXPECT_EQ(LayoutRecord(json::array({1, 2})).number("w", 5), 5);
}

TEST(LayoutRecord, NamesThePictureOfAnImageAreaOnly) {
    struct Row {
        const char* record;
        const char* picture;
    };
    // The class must be Sprite and the name must start with img_. The name is cut at the first
    // double underscore, so "img_Arrow__left__2" gives "img_Arrow", while single underscores stay.
    const Row rows[] = {
        {R"({"class": "Sprite", "name": "img_Board_3"})", "img_Board_3"},
        {R"({"class": "Sprite", "name": "img_Arrow__left"})", "img_Arrow"},
        {R"({"class": "Sprite", "name": "img_Arrow__left__2"})", "img_Arrow"},
        {R"({"class": "Sprite", "name": "area_top"})", ""},
        {R"({"class": "TextField", "name": "img_caption"})", ""},
        {R"({"name": "img_Board_3"})", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LayoutRecord(json::parse(row.record)).picture(), row.picture) << row.record;
    }
}

}  // namespace
}  // namespace trivok
