// The one codec of addresses and forms that the game, the server and the tests share.

#include "platform/net/UrlCoding.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace trivok {
namespace {

using Variables = UrlCoding::Variables;

// An empty `expected` means the text is refused as a whole. That differs from an empty set of
// variables, which is the valid result for an empty text.
struct FormCase {
    const char* text;
    std::optional<Variables> expected;
};

TEST(UrlCoding, DecodesAFormOrRefusesItWhole) {
    // Names are compared after decoding: a%3D and a%3d both become "a=", so the second is a
    // repeat. Empty pieces between & signs are skipped, but a piece with a value and no name is
    // refused.
    const FormCase cases[] = {
        {"a=1&b=x%20y", Variables{{"a", "1"}, {"b", "x y"}}},
        {"name=J+Doe&city=%D0%9C", Variables{{"name", "J Doe"}, {"city", "\xD0\x9C"}}},
        {"", Variables{}},
        {"&&a=1&", Variables{{"a", "1"}}},
        {"flag&v=", Variables{{"flag", ""}, {"v", ""}}},
        {"eq=a%3Db%26c", Variables{{"eq", "a=b&c"}}},
        // Decoded once: %2520 is the text "%20".
        {"twice=%2520", Variables{{"twice", "%20"}}},
        // A repeated name is refused, whichever copy differs, so no two readers disagree.
        {"token=a&token=b", std::nullopt},
        {"token=a&token=a", std::nullopt},
        {"a%3D=1&a%3d=2", std::nullopt},
        {"a=%zz", std::nullopt},
        {"a=%4", std::nullopt},
        {"=1", std::nullopt},
        {"a=b c", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(UrlCoding::decodeVariables(text), expected) << text;
    }
    // Queries cut from a target with no terminator after them: nothing past the cut is read.
    const std::vector<char> target = {'/', 'a', 'p', 'i', '?', 'x', '=', '1', '&', 'y', '=', '2'};
    // Offset 4 is the "?" with length 0; offset 5 with length 3 is "x=1", though "&y=2" follows it
    // in memory.
    EXPECT_EQ(UrlCoding::decodeVariables(std::string_view(target.data() + 4, 0)), Variables{});
    EXPECT_EQ(UrlCoding::decodeVariables(std::string_view(target.data() + 5, 3)),
              (Variables{{"x", "1"}}));
    // The length is given because a plain literal would end at the zero byte and decode as a valid
    // "a=1". The byte inside the view must be refused.
    EXPECT_EQ(UrlCoding::decodeVariables(std::string_view("a=1\0b=2", 7)), std::nullopt);
}

TEST(UrlCoding, EncodesWhatItDecodesBack) {
    const Variables form{{"a b", "x&y=z"}, {"key", "\xD0\x9C+~-._!*'()"}, {"empty", ""}};
    // The variables come out sorted by name, so "empty" precedes "key" here. A space is written as
    // %20 and a plus as %2B, while ~ - . _ stay as they are.
    const std::string text = UrlCoding::encodeVariables(form);
    EXPECT_EQ(text, "a%20b=x%26y%3Dz&empty=&key=%D0%9C%2B~-._%21%2A%27%28%29");
    EXPECT_EQ(UrlCoding::decodeVariables(text), form);
}

struct SplitCase {
    const char* address;
    const char* origin;  // null: refused
    // The defaults let a row without query or fragment leave them out, and they are then checked
    // to be empty.
    const char* query = "";
    const char* fragment = "";
};

TEST(UrlCoding, SplitsOnlyAddressesThatSayPlainlyWhereTheyLead) {
    // An accepted address is brought to one form: scheme and host in lower case, the port written
    // out (443 or 80 by default), an empty path as "/", and the user part before "@" dropped.
    // Ports run from 1 to 65535, so 0 and 65536 are both refused.
    const SplitCase cases[] = {
        {"https://Example.COM/cb?code=1#t=2", "https://example.com:443/cb", "code=1", "t=2"},
        {"HTTP://host", "http://host:80/"},
        {"http://127.0.0.1:8080/a/b", "http://127.0.0.1:8080/a/b"},
        {"http://[::1]:9/x", "http://[::1]:9/x"},
        {"https://user:pw@good.example/cb", "https://good.example:443/cb"},
        {"https://evil.example@good.example/", "https://good.example:443/"},
        // Where two readers could see two hosts, there is no address.
        {"https://good.example@evil.example@x/", nullptr},
        {"https://good.example\\@evil.example/", nullptr},
        {"https://good.example /", nullptr},
        {"https://good.example/\tcb", nullptr},
        {"https://go%zzod.example/", nullptr},
        {"https://host/a%zz", nullptr},
        // The query and fragment are carried as they stand, to be read strictly later.
        {"https://host/cb#a=%", "https://host:443/cb", "", "a=%"},
        {"ftp://host/", nullptr},
        {"javascript:alert(1)", nullptr},
        {"//host/path", nullptr},
        {"https:///path", nullptr},
        {"https://host:/", nullptr},
        {"https://host:0/", nullptr},
        {"https://host:65536/", nullptr},
        {"https://host:8x/", nullptr},
    };
    for (const auto& c : cases) {
        const auto parts = UrlCoding::split(c.address);
        // A refused address has no parts to look into, so the row ends here.
        if (!c.origin) {
            EXPECT_FALSE(parts) << c.address;
            continue;
        }
        ASSERT_TRUE(parts) << c.address;
        EXPECT_EQ(parts->origin(), c.origin) << c.address;
        EXPECT_EQ(parts->query, c.query) << c.address;
        EXPECT_EQ(parts->fragment, c.fragment) << c.address;
    }
}

TEST(UrlCoding, ASameEndpointIgnoresQueryAndFragmentButNotPortOrPath) {
    const auto redirect = UrlCoding::split("https://trivok.example/auth");
    ASSERT_TRUE(redirect);
    // Equal after splitting: the host's case is levelled and 443 is the default port for https.
    // Below, another port, a trailing slash and another scheme each make a different endpoint.
    EXPECT_TRUE(UrlCoding::split("https://TRIVOK.example:443/auth?x=1#y")->sameEndpoint(*redirect));
    EXPECT_FALSE(UrlCoding::split("https://trivok.example:444/auth")->sameEndpoint(*redirect));
    EXPECT_FALSE(UrlCoding::split("https://trivok.example/auth/")->sameEndpoint(*redirect));
    EXPECT_FALSE(UrlCoding::split("http://trivok.example/auth")->sameEndpoint(*redirect));
}

}  // namespace
}  // namespace trivok
