#pragma once
// Small stand-ins for the game flow's side of the engine bridge: a game model that holds books,
// a seat with a strength and a clock, and a command queue that records what it was given.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/GameFlowServices.hpp"
#include "bridge/worker/OpeningsModel.hpp"

namespace trivok::testing {

class FakeGameModel final : public GameOpenings {
  public:
    // A root holding one book per (name, text) pair.
    explicit FakeGameModel(const std::vector<std::pair<std::string, std::string>>& books = {}) {
        struct Files final : ByteFileSource {
            std::vector<ByteFile> files;
            [[nodiscard]] std::vector<ByteFile> getAllByteArrays() const override { return files; }
            void destroyAllByteArrays() override { files.clear(); }
        } files;
        for (const auto& [name, text] : books)
            files.files.push_back({name, text});
        _root = std::make_shared<OpeningsModel>();
        _root->init(files);
    }
    [[nodiscard]] std::shared_ptr<OpeningsModel> openings() const override { return _root; }

  private:
    std::shared_ptr<OpeningsModel> _root;
};

class FakeSeat final : public PlayerSeat {
  public:
    FakeSeat(double difficulty, int secondsLeft) : _difficulty(difficulty), _seconds(secondsLeft) {}
    [[nodiscard]] bool isAI() const override { return true; }
    [[nodiscard]] double aiDifficult() const override { return _difficulty; }
    [[nodiscard]] int timeSecondsRemainsInt() const override { return _seconds; }

  private:
    double _difficulty;
    int _seconds;
};

class FakeCommandQueue final : public CommandQueue {
  public:
    std::vector<std::string> added;
    int clears = 0;
    void add(std::string name, Command command, int, int) override {
        added.push_back(std::move(name));
        if (command) command();
    }
    void clear() override { ++clears; }
};

}  // namespace trivok::testing
