#include "model/PeerGameActions.hpp"

#include <algorithm>

namespace trivok {
namespace {

std::optional<int> intField(const nlohmann::json& data, const char* key, int low, int high) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// A computer's move that does not promote carries 0.
bool isPromotionPiece(int p) {
    return p == 0 || p == ChessCodes::FIGURE_KNIGHT || p == ChessCodes::FIGURE_BISHOP ||
           p == ChessCodes::FIGURE_ROOK || p == ChessCodes::FIGURE_QUEEN;
}

bool samePermutation(std::vector<Colour> a, std::vector<Colour> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b && std::adjacent_find(a.begin(), a.end()) == a.end();
}

}  // namespace

PeerGameActions::Json PeerGameActions::moveData(const EnemyMove& move) {
    return Json{{"i", move.i}, {"j", move.j}, {"p", move.p}, {"t", move.t}};
}

std::optional<EnemyMove> PeerGameActions::readMove(const Json& data, int cells) {
    if (!data.is_object()) return std::nullopt;
    const auto i = intField(data, "i", 0, cells - 1);
    const auto j = intField(data, "j", 0, cells - 1);
    const auto p = intField(data, "p", 0, ChessCodes::FIGURE_QUEEN);
    const auto t = intField(data, "t", -1, MAX_SECONDS);
    if (!i || !j || !p || !t || *i == *j || !isPromotionPiece(*p)) return std::nullopt;
    return EnemyMove{*i, *j, *p, *t};
}

PeerGameActions::Json PeerGameActions::gameInitData(const std::vector<ColourSwap>& swaps) {
    Json clrs = Json::array();
    for (const auto& [before, after] : swaps)
        clrs.push_back(Json::array({before, after}));
    return Json{{"clrs", std::move(clrs)}};
}

std::optional<std::vector<PeerGameActions::ColourSwap>> PeerGameActions::readGameInit(
    const Json& data, const std::vector<Colour>& colours) {
    if (!data.is_object()) return std::nullopt;
    const auto it = data.find("clrs");
    if (it == data.end() || !it->is_array()) return std::nullopt;
    if (!it->empty() && it->size() != colours.size()) return std::nullopt;
    std::vector<ColourSwap> swaps;
    std::vector<Colour> befores;
    std::vector<Colour> afters;
    for (const Json& pair : *it) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
            !pair[1].is_number_integer()) {
            return std::nullopt;
        }
        const auto before = pair[0].get<long long>();
        const auto after = pair[1].get<long long>();
        if (before < 0 || before > ChessCodes::COLORS_MASK || after < 0 ||
            after > ChessCodes::COLORS_MASK) {
            return std::nullopt;
        }
        swaps.emplace_back(static_cast<Colour>(before), static_cast<Colour>(after));
        befores.push_back(static_cast<Colour>(before));
        afters.push_back(static_cast<Colour>(after));
    }
    if (!swaps.empty() && (!samePermutation(befores, colours) || !samePermutation(afters, colours)))
        return std::nullopt;
    return swaps;
}

bool PeerGameActions::senderPlaysSeat(const std::optional<std::string>& senderKey, Colour seat,
                                      bool seatIsComputer,
                                      const std::optional<std::string>& hostKey) {
    if (!senderKey) return false;
    if (seatIsComputer) return hostKey && *senderKey == *hostKey;
    return *senderKey == std::to_string(seat);
}

}  // namespace trivok
