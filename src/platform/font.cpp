#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool sameFamily(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string installHint(const std::string& family) {
  return family == "Liberation Sans" ? "; install fonts-liberation2" : "";
}

// Configurations of our own, destroyed after the lookup, so nothing of fontconfig
// stays allocated once the font is loaded.
struct ConfigHolder {
  FcConfig* config;
  ~ConfigHolder() { FcConfigDestroy(config); }
};

// The standard font folders and their caches, and nothing else: reading fontconfig's
// full configuration (some thirty files of rules) took longer than all the rest of
// the start-up together.
constexpr char kStandardFolders[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

FcConfig* standardFoldersConfig() {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return nullptr;
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kStandardFolders), FcFalse) &&
      FcConfigBuildFonts(config))
    return config;
  FcConfigDestroy(config);
  return nullptr;
}

// Asks fontconfig for the family and returns the file, but only if the match
// really is that family: fontconfig always offers some substitute.
std::string findFontFileIn(FcConfig* config, const std::string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  const std::string wanted = "font '" + family + "'" + (bold ? " bold" : "");
  if (match == nullptr) throw FontError(wanted + " not found" + installHint(family));

  std::string offered;
  bool familyOk = false;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    const std::string name = reinterpret_cast<const char*>(value);
    if (i == 0) offered = name;
    if (sameFamily(name, family)) familyOk = true;
  }
  int weight = 0;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  const bool weightOk = !bold || weight >= FC_WEIGHT_DEMIBOLD;
  std::string file;
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
    file = reinterpret_cast<const char*>(value);
  FcPatternDestroy(match);

  if (!familyOk)
    throw FontError("font '" + family + "' not found (fontconfig offered '" + offered + "')" +
                    installHint(family));
  if (!weightOk) throw FontError(wanted + " not found (only a lighter weight)" + installHint(family));
  if (file.empty()) throw FontError(wanted + " has no font file");
  return file;
}

// The font in the standard folders first; in fontconfig's full configuration (with
// the folders, aliases and rules the system adds) when it is not found there, which
// then also gives the message.
std::string findFontFile(const std::string& family, bool bold) {
  if (FcConfig* standard = standardFoldersConfig()) {
    const ConfigHolder holder{standard};
    try {
      return findFontFileIn(standard, family, bold);
    } catch (const FontError&) {
      // looked for again below
    }
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) throw FontError("fontconfig could not be initialised");
  const ConfigHolder holder{config};
  return findFontFileIn(config, family, bold);
}

// The cell masks and the overhang, from the bits.
void MakeCellMasks(Font::Glyph& g) {
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      if (g.bits[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] == 0) continue;
      const Point p{g.left + x, g.top + y};
      if (p.x >= 0 && p.x < g.advance)
        g.cell[static_cast<size_t>(p.y) * static_cast<size_t>(g.advance) + static_cast<size_t>(p.x)] = ~std::uint32_t{0};
      else
        g.overhang.push_back(p);
    }
}

}  // namespace

// The FreeType library and face, open for the font's life: glyphs are rendered from
// it when first used.
struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascender = 0;  // pixels above the baseline, where the cell's top is
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& family, bool bold, int pixelsPerEm) {
  if (pixelsPerEm < 1 || pixelsPerEm > kCellHeight)
    throw FontError("font size " + std::to_string(pixelsPerEm) + " px does not fit a " +
                    std::to_string(kCellHeight) + "-pixel cell");
  std::unique_ptr<Font> font(new Font());
  font->path_ = findFontFile(family, bold);

  Face& ft = *font->face_;
  if (FT_Init_FreeType(&ft.library) != 0) throw FontError("FreeType could not be initialised");
  if (FT_New_Face(ft.library, font->path_.c_str(), 0, &ft.face) != 0)
    throw FontError(font->path_ + ": the font cannot be opened: FreeType cannot read it");
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0)
    throw FontError(font->path_ + ": the font cannot be used: it cannot be scaled to " + std::to_string(pixelsPerEm) + " px");
  ft.ascender = static_cast<int>((ft.face->size->metrics.ascender + 63) >> 6);

  // The usual dialog-unit base: the mean width of the 52 Latin letters, rounded.
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += font->glyph(static_cast<unsigned char>(c)).advance;
  for (char c = 'a'; c <= 'z'; ++c) letters += font->glyph(static_cast<unsigned char>(c)).advance;
  font->averageWidth_ = std::max(1, (letters / 26 + 1) / 2);
  return font;
}

void Font::render(unsigned char code) const {
  rendered_[code] = true;
  Glyph& g = glyphs_[code];
  FT_Face face = face_->face;
  // The program's texts are bytes; read them as Latin-1.
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
  const FT_GlyphSlot slot = face->glyph;
  g.advance = std::max(static_cast<int>((slot->advance.x + 32) >> 6), 0);
  g.cell.assign(static_cast<size_t>(kCellHeight) * static_cast<size_t>(g.advance), 0);
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.width == 0 || bm.rows == 0) return;

  // The line (ascender + descender) sits at the top of the cell; what is left
  // below is leading. Ink outside the cell is cut so that an opaque cell
  // always covers everything its character drew.
  const int srcLeft = slot->bitmap_left;
  const int srcTop = face_->ascender - slot->bitmap_top;
  const int top = std::max(srcTop, 0);
  const int bottom = std::min(srcTop + static_cast<int>(bm.rows), kCellHeight);
  if (bottom <= top) return;
  g.left = srcLeft;
  g.top = top;
  g.width = static_cast<int>(bm.width);
  g.height = bottom - top;
  g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int y = top; y < bottom; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y - srcTop) * bm.pitch;
    for (int x = 0; x < g.width; ++x)
      g.bits[static_cast<size_t>((y - top) * g.width + x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  MakeCellMasks(g);
}

int Font::textWidth(std::string_view text) const {
  long long width = 0;
  for (char ch : text) width += glyph(static_cast<unsigned char>(ch)).advance;
  return static_cast<int>(std::min<long long>(width, 1 << 30));
}

int Font::averageCharWidth() const { return averageWidth_; }

}  // namespace platform
