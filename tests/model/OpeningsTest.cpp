/*
 * Follows opening books from raw text to the move a manager answers with. OpeningsModel splits the
 * text into lines, and a manager shares those lines, keeps the ones that start with the key, and
 * returns the move that comes next in a drawn line. A manager needs a reset before it answers, and
 * it stays narrowed until the next one. The root model builds one child book per byte file, logs
 * the line counts and releases the files.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/worker/OpeningsModel.hpp"
#include "engine/chess2/Chess2OpeningsManager.hpp"
#include "engine/trivok/TrivokOpeningsManager.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {

// The model dies when this returns, so the shared pointer alone must keep the lines alive for the
// manager.
std::shared_ptr<const OpeningLines> book(std::string_view text) {
    auto model = std::make_shared<OpeningsModel>("chess2");
    model->initWithByteArray(text);
    return model->allLinesRaw();
}

template <class Manager>
std::optional<BookMove> ask(std::string_view text, const std::string& key) {
    Manager manager(book(text));
    // Before a first reset a manager answers nothing, so the cases that expect a move would fail
    // without this call.
    manager.reset();
    return manager.getRandomContinuation(key);
}

TEST(OpeningsManager, AnswersTheCodeAfterTheKey) {
    struct Case {
        bool trivok;
        std::string text;
        std::string key;
        std::optional<BookMove> expected;
    };
    // A chess2 move is two cells of two digits, so key 5236 in 52361228 leaves 1228, cells 12 and
    // 28. A trivok cell takes three digits, so 124100015039 reads as 124, 100, 15 and 39.
    const std::vector<Case> cases = {
        {false, "52361228", "", BookMove{52, 36}},
        {false, "52361228", "5236", BookMove{12, 28}},
        {false, "52361228", "52361228", std::nullopt},    // played to its end
        {false, "52361228", "5135", std::nullopt},        // left the book
        {false, "\n\n52361228\n", "", BookMove{52, 36}},  // empty lines are never chosen
        {false, "52361228\r\n", "52361228", std::nullopt},
        {false, "52361228\r\n62451228\r\n", "6245", BookMove{12, 28}},
        {false, "5236\r1228", "5236", std::nullopt},  // a lone CR ends a line too
        {false, "5x361228", "", BookMove{0, 36}},     // a half that is not a number: cell 0
        {true, "124100015039", "", BookMove{124, 100}},
        {true, "124100015039", "124100", BookMove{15, 39}},
    };
    for (const Case& c : cases) {
        const auto got = c.trivok ? ask<TrivokOpeningsManager>(c.text, c.key)
                                  : ask<Chess2OpeningsManager>(c.text, c.key);
        EXPECT_EQ(got, c.expected) << "book \"" << c.text << "\", key \"" << c.key << "\"";
    }
}

TEST(OpeningsManager, DrawsLinesByTheirLength) {
    // The lines hold 8 and 24 characters, 32 together, so their shares should be 8/32 = 0.25 and
    // 24/32 = 0.75. The empty line after the last newline has no length and must add no third key
    // to the map.
    Chess2OpeningsManager manager(book("52361228\n513512281234567856781234\n"), 7);
    manager.reset();
    std::map<int, int> firstCells;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i)
        ++firstCells[manager.getRandomContinuation("")->first];
    EXPECT_EQ(firstCells.size(), 2U);
    // Over 8000 draws the standard deviation of a share is about 0.005, so 0.02 leaves room for
    // roughly four of them.
    EXPECT_NEAR(firstCells[52] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(firstCells[51] / double(draws), 0.75, 0.02);
}

TEST(OpeningsManager, NarrowingLastsUntilReset) {
    Chess2OpeningsManager manager(book("52361228\n52361129\n48401228\n"));
    EXPECT_FALSE(manager.getRandomContinuation(""));  // nothing before the first reset
    manager.reset();
    // Two of the three written lines begin with 5236, so either reply may come, and the 4840 line
    // stops being a candidate.
    const auto move = manager.getRandomContinuation("5236");
    EXPECT_TRUE(move == (BookMove{12, 28}) || move == (BookMove{11, 29}));
    EXPECT_EQ(manager.candidatesCount(), 2U);
    EXPECT_FALSE(manager.getRandomContinuation("52361331"));  // off the book
    EXPECT_FALSE(manager.getRandomContinuation(""));          // ... and it stays off
    manager.reset();                                          // an undo
    EXPECT_EQ(manager.candidatesCount(), 4U);  // the empty last line is a candidate, never chosen
    EXPECT_EQ(manager.getRandomContinuation("4840"), (BookMove{12, 28}));
}

TEST(OpeningsManager, WithoutABookAnswersNoneAndSaysWhy) {
    Chess2OpeningsManager manager(nullptr);
    std::vector<std::string> errors;
    manager.setErrorSink([&](std::string_view line) { errors.emplace_back(line); });
    EXPECT_FALSE(manager.isAvailable());
    manager.reset();
    EXPECT_FALSE(manager.getRandomContinuation(""));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "ChessOpeningsManager :: reset :: model is null!",
                          "ChessOpeningsManager :: getRandomContinuation :: model is null!"}));
}

class FakeByteFiles final : public ByteFileSource {
  public:
    std::vector<ByteFile> files;
    int destroyed = 0;
    [[nodiscard]] std::vector<ByteFile> getAllByteArrays() const override { return files; }
    void destroyAllByteArrays() override {
        files.clear();
        ++destroyed;
    }
};

TEST(OpeningsModel, RootHoldsOneBookPerFileAndReleasesThem) {
    FakeByteFiles files;
    files.files = {{"trivok", "124100015039\n"}, {"chess2", "52361228\n48401228"}};
    auto root = std::make_shared<OpeningsModel>();
    std::vector<double> progress;
    std::vector<std::string> logged;
    Log::adoptThisThread();
    Log::onTrace = [&](const std::string& line) {
        // Cuts away whatever precedes the message. A line without Dict would make substr throw,
        // because find then returns npos.
        logged.push_back(line.substr(line.find("Dict")));
    };
    root->init(files, [&](double p) { progress.push_back(p); });
    // The hook refers to the local vector, so it must be cleared before the test ends.
    Log::onTrace = nullptr;

    EXPECT_EQ(logged, (std::vector<std::string>{
                          "DictioanyModel :: initCompleted :: trivok total lines = 2",
                          "DictioanyModel :: initCompleted :: chess2 total lines = 2",
                          "DictioanyModel :: initCompleted :: root total lines = 0"}));

    EXPECT_EQ(progress, std::vector<double>{1.0});
    EXPECT_EQ(files.destroyed, 1);
    ASSERT_EQ(root->children().size(), 2U);
    EXPECT_EQ(root->children()[0]->name(), "trivok");
    EXPECT_EQ(root->gets("root"), root);
    EXPECT_FALSE(root->allLinesRaw());
    EXPECT_EQ(*root->gets("chess2")->allLinesRaw(), (OpeningLines{"52361228", "48401228"}));
    EXPECT_EQ(root->gets("trivok")->allLinesRaw()->size(), 2U);  // the empty last line counts
    EXPECT_FALSE(root->gets("checkers"));
}

}  // namespace
}  // namespace trivok
