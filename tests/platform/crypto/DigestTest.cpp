/*
 * Checks MD5 against fixed digests, and Base64 both for restoring its input and for refusing
 * malformed text.
 */
#include "platform/crypto/Digest.hpp"

#include <gtest/gtest.h>

namespace trivok::crypto {
namespace {

TEST(Digest, Md5OfKnownTexts) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Digest, Base64RoundTripsEveryPaddingLength) {
    // The last text needs its length of 3 spelled out, because the zero byte inside would end a C
    // string early.
    for (const std::string& text : {std::string(), std::string("a"), std::string("ab"),
                                    std::string("abcd"), std::string("\x00\xff\x10", 3)}) {
        std::string back;
        ASSERT_TRUE(base64Decode(base64Encode(text), back)) << text;
        EXPECT_EQ(back, text);
    }
    EXPECT_EQ(base64Encode("ab"), "YWI=");
    std::string ignored;
    // Three characters do not fill a group of four.
    EXPECT_FALSE(base64Decode("abc", ignored));
    EXPECT_FALSE(base64Decode("a*==", ignored));
}

}  // namespace
}  // namespace trivok::crypto
