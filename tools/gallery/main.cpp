// trivok-gallery ASSETS_DIR OUT_DIR: contact sheets of the built assets, for looking at them.
//   atlas_NAME.png      every atlas on a checkerboard;
//   figures_N.png       figure set N in its three colours on light and dark cells of each board
//                       scheme, at full size, under each cell mark, and at 32 pixels;
//   figures_32.png      the four sets side by side at 32 pixels;
//   board_N.png         set N on the framed two-player board, with marks.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "Sheet.hpp"

namespace fs = std::filesystem;
using trivok::Rgb;
using trivok::Sheet;

namespace {

struct Scheme {
    Rgb light, dark;
};
// The game's three board schemes: wood, meadow green and grey.
const std::array<Scheme, 3> SCHEMES = {{{Rgb::hex(0xFFCE9E), Rgb::hex(0xD18B47)},
                                        {Rgb::hex(0xBAD488), Rgb::hex(0x88AB40)},
                                        {Rgb::hex(0xCECECE), Rgb::hex(0x8C8C8C)}}};
struct Mark {
    Rgb colour;
    double opacity;
};
// Selected piece, move target, last move, hint.
const std::array<Mark, 4> MARKS = {{{Rgb::hex(0x7FFF8E), 0.5},
                                    {Rgb::hex(0x7FFF8E), 0.25},
                                    {Rgb::hex(0xB200FF), 0.1},
                                    {Rgb::hex(0x0094FF), 0.5}}};
const std::array<const char*, 3> COLOURS = {"w", "b", "r"};
const std::array<const char*, 6> PIECES = {"pawn", "knight", "bishop", "rook", "queen", "king"};
const Rgb PAPER = Rgb::hex(0x3A2A1E);

using Regions = std::map<std::string, Sheet>;

bool readAtlas(const fs::path& xml, Sheet& picture, Regions& regions) {
    pugi::xml_document document;
    if (!document.load_file(xml.c_str())) return false;
    const auto root = document.child("atlas");
    if (!Sheet::load((xml.parent_path() / root.attribute("image").as_string()).string(), picture)) {
        return false;
    }
    for (const auto& region : root.children("region")) {
        regions[region.attribute("name").as_string()] =
            picture.crop(region.attribute("x").as_int(), region.attribute("y").as_int(),
                         region.attribute("width").as_int(), region.attribute("height").as_int());
    }
    return true;
}

void pasteCentred(Sheet& sheet, const Sheet& picture, int x, int y, int cell) {
    sheet.paste(picture, x + (cell - picture.width()) / 2, y + (cell - picture.height()) / 2);
}

// Rows of the three colours; each piece on a light and then a dark cell.
int drawBoardRows(Sheet& sheet, const Regions& figures, const Scheme& scheme, int top, int cell,
                  int size) {
    for (int c = 0; c < 3; ++c) {
        for (int p = 0; p < 6; ++p) {
            for (int shade = 0; shade < 2; ++shade) {
                const int x = 16 + (p * 2 + shade) * cell;
                const int y = top + c * cell;
                sheet.fill(x, y, cell, cell, shade == 0 ? scheme.light : scheme.dark);
                const auto found = figures.find(std::string("fig_") + COLOURS[c] + "_" + PIECES[p]);
                if (found == figures.end()) continue;
                const Sheet& picture = found->second;
                pasteCentred(sheet, size == picture.width() ? picture : picture.scaled(size, size),
                             x, y, cell);
            }
        }
    }
    return top + 3 * cell + 16;
}

// The king and the knight of each colour under each mark, on light and dark cells.
int drawMarkedRow(Sheet& sheet, const Regions& figures, const Scheme& scheme, int top) {
    constexpr int CELL = 64;
    int x = 16;
    for (const Mark& mark : MARKS) {
        for (int c = 0; c < 3; ++c) {
            for (int shade = 0; shade < 2; ++shade) {
                sheet.fill(x, top, CELL, CELL, shade == 0 ? scheme.light : scheme.dark);
                sheet.fill(x, top, CELL, CELL, mark.colour, mark.opacity);
                const char* piece = shade == 0 ? "king" : "knight";
                const auto found = figures.find(std::string("fig_") + COLOURS[c] + "_" + piece);
                if (found != figures.end()) {
                    pasteCentred(sheet, found->second.scaled(56, 56), x, top, CELL);
                }
                x += CELL;
            }
        }
        x += 8;
    }
    return top + CELL + 16;
}

bool drawFigureSet(const Regions& figures, const fs::path& out) {
    constexpr int FULL = 128, SMALL = 40;
    const int width = 32 + 12 * FULL;
    const int height = 3 * (3 * FULL + 16 + 64 + 16 + 3 * SMALL + 16) + 16;
    Sheet sheet(width, height, PAPER);
    int top = 16;
    for (const Scheme& scheme : SCHEMES) {
        top = drawBoardRows(sheet, figures, scheme, top, FULL, 116);
        top = drawMarkedRow(sheet, figures, scheme, top);
        top = drawBoardRows(sheet, figures, scheme, top, SMALL, 32);
    }
    return sheet.save(out.string());
}

bool drawSmallOverview(const std::vector<Regions>& sets, const fs::path& out) {
    constexpr int CELL = 40;
    Sheet sheet(32 + 12 * CELL * 2 + 16, 16 + static_cast<int>(sets.size()) * (3 * CELL + 16),
                PAPER);
    int top = 16;
    for (const Regions& figures : sets) {
        drawBoardRows(sheet, figures, SCHEMES[0], top, CELL, 32);
        // The grey scheme beside the wood one.
        Sheet strip(12 * CELL + 16, 3 * CELL, PAPER);
        drawBoardRows(strip, figures, SCHEMES[2], 0, CELL, 32);
        sheet.paste(strip, 12 * CELL + 16, top);
        top += 3 * CELL + 16;
    }
    return sheet.save(out.string());
}

// A two-player board in its frame with the starting position, a last move and a selection.
bool drawBoard(const Sheet& frame, const Regions& figures, const Scheme& scheme,
               const fs::path& out) {
    constexpr int AT = 60, CELL = 140;
    static const char* const BACK_RANK[8] = {"rook", "knight", "bishop", "queen",
                                             "king", "bishop", "knight", "rook"};
    Sheet sheet(frame.width(), frame.height(), PAPER);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int x = AT + col * CELL, y = AT + row * CELL;
            sheet.fill(x, y, CELL, CELL, (row + col) % 2 == 0 ? scheme.light : scheme.dark);
            if ((row == 4 || row == 6) && col == 4)
                sheet.fill(x, y, CELL, CELL, MARKS[2].colour, MARKS[2].opacity);
            if (row == 7 && col == 6)
                sheet.fill(x, y, CELL, CELL, MARKS[0].colour, MARKS[0].opacity);
            if ((row == 5 && (col == 5 || col == 7)))
                sheet.fill(x, y, CELL, CELL, MARKS[1].colour, MARKS[1].opacity);
            std::string piece;
            const char* colour = row < 2 ? "b" : "w";
            if (row == 0 || row == 7) piece = BACK_RANK[col];
            if (row == 1 || (row == 6 && col != 4) || (row == 4 && col == 4)) piece = "pawn";
            if (piece.empty()) continue;
            const auto found = figures.find(std::string("fig_") + colour + "_" + piece);
            if (found != figures.end()) pasteCentred(sheet, found->second, x, y, CELL);
        }
    }
    sheet.paste(frame, 0, 0);
    return sheet.save(out.string());
}

bool drawAtlas(const Sheet& picture, const fs::path& out) {
    Sheet sheet(picture.width() + 32, picture.height() + 32, PAPER);
    sheet.checker(16, 16, picture.width(), picture.height());
    sheet.paste(picture, 16, 16);
    return sheet.save(out.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trivok-gallery ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    bool ok = true;
    std::vector<Regions> figureSets;
    Sheet frame;
    for (const char* folder : {"1x/common", "1x/additional"}) {
        if (!fs::is_directory(assets / folder)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() == ".xml") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& xml : files) {
            Sheet picture;
            Regions regions;
            if (!readAtlas(xml, picture, regions)) {
                std::fprintf(stderr, "trivok-gallery: cannot read %s\n", xml.c_str());
                ok = false;
                continue;
            }
            const std::string name = xml.stem().string();
            ok = drawAtlas(picture, out / ("atlas_" + name + ".png")) && ok;
            if (regions.count("img_Board_2") != 0) frame = regions["img_Board_2"];
            if (name.rfind("Figures", 0) == 0) {
                ok = drawFigureSet(regions, out / ("figures_" + name.substr(7) + ".png")) && ok;
                figureSets.push_back(std::move(regions));
            }
        }
    }
    if (!figureSets.empty()) ok = drawSmallOverview(figureSets, out / "figures_32.png") && ok;
    if (frame.width() > 0) {
        for (std::size_t i = 0; i < figureSets.size(); ++i) {
            ok = drawBoard(frame, figureSets[i], SCHEMES[i % SCHEMES.size()],
                           out / ("board_" + std::to_string(i) + ".png")) &&
                 ok;
        }
    }
    std::printf("gallery written to %s\n", out.c_str());
    return ok ? 0 : 1;
}
