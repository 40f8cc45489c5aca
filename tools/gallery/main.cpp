// trivok-gallery ASSETS_DIR OUT_DIR: contact sheets of the built assets, for looking at them,
// drawn off screen by the display layer exactly as the game draws them.
//   atlas_NAME.png   every atlas on a checkerboard;
//   figures_N.png    figure set N in its three colours on light and dark cells of each board
//                    scheme, at full size, under each cell mark, and at 32 pixels;
//   figures_32.png   the four sets side by side at 32 pixels, on the wood and the grey scheme;
//   board_N.png      set N on the framed two-player board, with marks;
//   splash.png       the loading view over the background.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetLoader.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/QuadBatch.hpp"
#include "platform/loop/Loop.hpp"

namespace fs = std::filesystem;
using namespace trivok;

namespace {

struct Scheme {
    Color light, dark;
};
// The game's three board schemes: wood, meadow green and grey.
const std::array<Scheme, 3> SCHEMES = {
    {{0xFFCE9E, 0xD18B47}, {0xBAD488, 0x88AB40}, {0xCECECE, 0x8C8C8C}}};
struct Mark {
    Color colour;
    double opacity;
};
// Selected piece, move target, last move, hint.
const std::array<Mark, 4> MARKS = {
    {{0x7FFF8E, 0.5}, {0x7FFF8E, 0.25}, {0xB200FF, 0.1}, {0x0094FF, 0.5}}};
const std::array<const char*, 3> COLOURS = {"w", "b", "r"};
const std::array<const char*, 6> PIECES = {"pawn", "knight", "bishop", "rook", "queen", "king"};
constexpr Color PAPER = 0x3A2A1E;
constexpr int MARGIN = 16;

std::string figure(const char* colour, const char* piece) {
    return std::string("fig_") + colour + "_" + piece;
}

// Sheets are drawn on one off-screen display and cut out of it: windows are costly to open, and
// the graphics driver keeps a little of each until exit. It grows when a sheet needs more.
constexpr int CANVAS = 2560;

DisplayPtr& canvas() {
    static DisplayPtr display;
    return display;
}

// One sheet: the top-left part of the canvas, drawn once and saved.
class Sheet {
  public:
    Sheet(int width, int height) : _width(width), _height(height) {
        const Size have = canvas() ? Size{static_cast<int>(canvas()->stage()->stageWidth()),
                                          static_cast<int>(canvas()->stage()->stageHeight())}
                                   : Size{};
        if (have.width < width || have.height < height) {
            canvas().reset();
            canvas() = Display::create({.size = Size{std::max({CANVAS, width, have.width}),
                                                     std::max({CANVAS, height, have.height})},
                                        .anyShape = true});
            canvas()->setDrawOnFrames(false);
            canvas()->stage()->setColor(PAPER);
        }
        canvas()->stage()->removeChildren();
        _batch = std::make_shared<QuadBatch>();
        canvas()->stage()->addChild(_batch);
    }
    void fill(double x, double y, double w, double h, Color colour, double alpha = 1) {
        _batch->addQuad({x, y, w, h}, colour, alpha);
    }
    // The picture scaled to `size` pixels wide, centred in the square cell at (x, y).
    void centred(const TexturePtr& picture, double x, double y, double cell, double size) {
        if (!picture) return;
        auto image = std::make_shared<Image>(picture);
        image->setScale(size / picture->width());
        image->setPosition(x + (cell - image->width()) / 2, y + (cell - image->height()) / 2);
        add(image);
    }
    void add(const std::shared_ptr<Node>& node) {
        canvas()->stage()->addChild(node);
        _batch = std::make_shared<QuadBatch>();  // later fills go over the pictures
        canvas()->stage()->addChild(_batch);
    }
    bool save(const fs::path& path) {
        const Bitmap whole = canvas()->snapshot();
        if (whole.width() < _width || whole.height() < _height) return false;
        Bitmap part(_width, _height);
        const std::size_t row = static_cast<std::size_t>(_width) * 4;
        for (int y = 0; y < _height; ++y) {
            std::copy_n(whole.bytes().begin() + static_cast<std::ptrdiff_t>(y * whole.width() * 4),
                        row, part.bytes().begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        return part.savePng(path.string());
    }

  private:
    int _width, _height;
    std::shared_ptr<QuadBatch> _batch;
};

// Rows of the three colours; each piece on a light and then a dark cell.
int boardRows(Sheet& sheet, const TextureAtlas& figures, const Scheme& scheme, int left, int top,
              int cell, int size) {
    for (int c = 0; c < 3; ++c) {
        for (int p = 0; p < 6; ++p) {
            for (int shade = 0; shade < 2; ++shade) {
                const int x = left + (p * 2 + shade) * cell, y = top + c * cell;
                sheet.fill(x, y, cell, cell, shade == 0 ? scheme.light : scheme.dark);
                sheet.centred(figures.texture(figure(COLOURS[c], PIECES[p])), x, y, cell, size);
            }
        }
    }
    return top + 3 * cell + MARGIN;
}

// The king and the knight of each colour under each mark, on light and dark cells.
int markedRow(Sheet& sheet, const TextureAtlas& figures, const Scheme& scheme, int top) {
    constexpr int CELL = 64;
    int x = MARGIN;
    for (const Mark& mark : MARKS) {
        for (const char* colour : COLOURS) {
            for (int shade = 0; shade < 2; ++shade) {
                sheet.fill(x, top, CELL, CELL, shade == 0 ? scheme.light : scheme.dark);
                sheet.fill(x, top, CELL, CELL, mark.colour, mark.opacity);
                sheet.centred(figures.texture(figure(colour, shade == 0 ? "king" : "knight")), x,
                              top, CELL, 56);
                x += CELL;
            }
        }
        x += 8;
    }
    return top + CELL + MARGIN;
}

bool drawFigureSet(const TextureAtlas& figures, const fs::path& out) {
    constexpr int FULL = 128, SMALL = 40;
    Sheet sheet(2 * MARGIN + 12 * FULL, 3 * (3 * FULL + 64 + 3 * SMALL + 3 * MARGIN) + MARGIN);
    int top = MARGIN;
    for (const Scheme& scheme : SCHEMES) {
        top = boardRows(sheet, figures, scheme, MARGIN, top, FULL, 116);
        top = markedRow(sheet, figures, scheme, top);
        top = boardRows(sheet, figures, scheme, MARGIN, top, SMALL, 32);
    }
    return sheet.save(out);
}

bool drawSmallOverview(const std::vector<std::shared_ptr<TextureAtlas>>& sets,
                       const fs::path& out) {
    constexpr int CELL = 40;
    Sheet sheet(3 * MARGIN + 24 * CELL,
                MARGIN + static_cast<int>(sets.size()) * (3 * CELL + MARGIN));
    int top = MARGIN;
    for (const auto& figures : sets) {
        boardRows(sheet, *figures, SCHEMES[0], MARGIN, top, CELL, 32);
        top = boardRows(sheet, *figures, SCHEMES[2], 2 * MARGIN + 12 * CELL, top, CELL, 32);
    }
    return sheet.save(out);
}

// A two-player board in its frame with the starting position, a last move, a selection and
// its targets.
bool drawBoard(const TexturePtr& frame, const TextureAtlas& figures, const Scheme& scheme,
               const fs::path& out) {
    constexpr int AT = 60, CELL = 140;
    static const char* const BACK_RANK[8] = {"rook", "knight", "bishop", "queen",
                                             "king", "bishop", "knight", "rook"};
    Sheet sheet(static_cast<int>(frame->width()), static_cast<int>(frame->height()));
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int x = AT + col * CELL, y = AT + row * CELL;
            sheet.fill(x, y, CELL, CELL, (row + col) % 2 == 0 ? scheme.light : scheme.dark);
            const Mark* mark = (row == 4 || row == 6) && col == 4   ? &MARKS[2]
                               : row == 7 && col == 6               ? &MARKS[0]
                               : row == 5 && (col == 5 || col == 7) ? &MARKS[1]
                                                                    : nullptr;
            if (mark != nullptr) sheet.fill(x, y, CELL, CELL, mark->colour, mark->opacity);
            const bool pawn = row == 1 || (row == 6 && col != 4) || (row == 4 && col == 4);
            const char* piece = row == 0 || row == 7 ? BACK_RANK[col] : pawn ? "pawn" : nullptr;
            if (piece != nullptr) {
                sheet.centred(figures.texture(figure(row < 2 ? "b" : "w", piece)), x, y, CELL, 116);
            }
        }
    }
    sheet.add(std::make_shared<Image>(frame));
    return sheet.save(out);
}

// The loading view as the game lays it out over the background, the bar two-thirds full.
bool drawSplash(const AssetLoader& loader, const fs::path& out) {
    struct Placed {
        const char* name;
        double x, y;
    };
    const Placed pictures[] = {{"_BACKGROUND", 0, 0},
                               {"_RIBBON_TEXT_EN", 290, 390},
                               {"_PROGRESSBARBACK", 172, 704},
                               {"_PROGRESSBARFRONT", 254, 828},
                               {"_PROGRESSBARTEXT", 448, 736}};
    const TexturePtr background = loader.getTexture("_BACKGROUND");
    if (!background) return false;
    Sheet sheet(static_cast<int>(background->width()), static_cast<int>(background->height()));
    for (const Placed& placed : pictures) {
        const TexturePtr picture = loader.getTexture(placed.name);
        if (!picture) return false;
        auto image = std::make_shared<Image>(picture);
        image->setPosition(placed.x, placed.y);
        if (std::string_view(placed.name) == "_PROGRESSBARFRONT") {
            image->setClipRect(Rect{0, 0, picture->width() * 0.66, picture->height()});
        }
        sheet.add(image);
    }
    return sheet.save(out);
}

bool drawAtlas(const TextureAtlas& atlas, const fs::path& out) {
    constexpr int SQUARE = 16;
    const TexturePtr& picture = atlas.picture();
    const int w = static_cast<int>(picture->width()), h = static_cast<int>(picture->height());
    Sheet sheet(w + 2 * MARGIN, h + 2 * MARGIN);
    for (int y = 0; y < h; y += SQUARE) {
        for (int x = 0; x < w; x += SQUARE) {
            sheet.fill(MARGIN + x, MARGIN + y, std::min(SQUARE, w - x), std::min(SQUARE, h - y),
                       (x / SQUARE + y / SQUARE) % 2 == 0 ? 0x6E6E6E : 0x969696);
        }
    }
    auto image = std::make_shared<Image>(picture);
    image->setPosition(MARGIN, MARGIN);
    sheet.add(image);
    return sheet.save(out);
}

std::vector<std::string> atlasNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VirtualLoop loop;
    Loop::installMain(&loop);

    bool ok = true;
    const auto loader = AssetLoader::create(assets);
    loader->setProblemHandler([&](const std::string& problem) {
        std::fprintf(stderr, "trivok-gallery: %s\n", problem.c_str());
        ok = false;
    });
    loader->enqueue("1x/common");
    loader->enqueue("1x/additional");
    loader->enqueue("embed");
    loader->loadQueue(Callback<double>::unowned([](double) {}));
    loop.advanceUntil([&] { return !loader->isLoading(); }, 60'000);

    std::vector<std::shared_ptr<TextureAtlas>> figureSets;
    for (const char* folder : {"1x/common", "1x/additional"}) {
        for (const std::string& name : atlasNames(assets / folder)) {
            const auto atlas = loader->getTextureAtlas(name);
            if (!atlas) continue;
            ok = drawAtlas(*atlas, out / ("atlas_" + name + ".png")) && ok;
            if (name.rfind("Figures", 0) == 0) {
                ok = drawFigureSet(*atlas, out / ("figures_" + name.substr(7) + ".png")) && ok;
                figureSets.push_back(atlas);
            }
        }
    }
    if (!figureSets.empty()) ok = drawSmallOverview(figureSets, out / "figures_32.png") && ok;
    if (const TexturePtr frame = loader->getTexture("img_Board_2")) {
        for (std::size_t i = 0; i < figureSets.size(); ++i) {
            ok = drawBoard(frame, *figureSets[i], SCHEMES[i % SCHEMES.size()],
                           out / ("board_" + std::to_string(i) + ".png")) &&
                 ok;
        }
    }
    ok = drawSplash(*loader, out / "splash.png") && ok;
    canvas().reset();
    Loop::installMain(nullptr);
    std::printf("gallery written to %s\n", out.c_str());
    return ok ? 0 : 1;
}
