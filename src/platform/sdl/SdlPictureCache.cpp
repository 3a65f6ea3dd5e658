#include "platform/sdl/SdlPictureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/media/PixelArt.hpp"

namespace rr::sdl {
namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

SdlPictureCache::~SdlPictureCache() {
    for (SDL_Texture* texture : textures_)
        SDL_DestroyTexture(texture);
}

const Picture& SdlPictureCache::Get(PictureId id) {
    if (id.value < byId_.size() && byId_[id.value].texture != nullptr)
        return byId_[id.value];
    const std::string& reference = PictureNames::Name(id);
    std::string name = reference;
    int frame = 0;
    if (const std::size_t hash = reference.find('#'); hash != std::string::npos) {
        name = reference.substr(0, hash);
        const std::string number = reference.substr(hash + 1);
        if (number.empty() || number.size() > 6 ||
            !std::all_of(number.begin(), number.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            throw std::runtime_error("picture \"" + reference + "\": bad frame number");
        }
        frame = std::stoi(number);
    }
    const File& file = Load(name);
    if (frame >= static_cast<int>(file.frames.size())) {
        throw std::runtime_error("picture \"" + reference + "\": " + name + " has " +
                                 std::to_string(file.frames.size()) + " frames");
    }
    if (byId_.size() <= id.value)
        byId_.resize(id.value + 1);
    byId_[id.value] = file.frames[static_cast<std::size_t>(frame)];
    return byId_[id.value];
}

const SdlPictureCache::File& SdlPictureCache::Load(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end())
        return it->second;
    File file;
    SDL_Surface* sheet = nullptr;
    std::vector<Picture> frames;
    const std::string pxPath = assetsDir_ + "/" + name + ".px";
    const std::string pngPath = assetsDir_ + "/" + name + ".png";
    std::string text;
    if (ReadFile(pxPath, text)) {
        const PixelArtImage image = PixelArt::Parse(text, pxPath);
        const int w = image.frames.front().width;
        const int h = image.frames.front().height;
        const int count = static_cast<int>(image.frames.size());
        sheet = SDL_CreateRGBSurfaceWithFormat(0, w * count, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (sheet == nullptr)
            throw std::runtime_error(pxPath + ": " + SDL_GetError());
        for (int f = 0; f < count; ++f) {
            const PixelFrame& source = image.frames[static_cast<std::size_t>(f)];
            for (int y = 0; y < h; ++y) {
                auto* row = static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + f * w * 4;
                std::copy_n(source.rgba.data() + static_cast<std::size_t>(y * w * 4), w * 4, row);
            }
            frames.push_back(Picture{nullptr, f * w, 0, w, h, image.slice});
        }
    } else {
        sheet = IMG_Load(pngPath.c_str());
        if (sheet == nullptr) {
            throw std::runtime_error("picture \"" + name + "\": no " + pxPath + " or " + pngPath);
        }
        const int h = sheet->h;
        const int count = (h > 0 && sheet->w % h == 0) ? sheet->w / h : 1;
        const int w = count == 1 ? sheet->w : h;
        for (int f = 0; f < count; ++f)
            frames.push_back(Picture{nullptr, f * w, 0, w, h, 0});
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sheet);
    SDL_FreeSurface(sheet);
    if (texture == nullptr)
        throw std::runtime_error(name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    textures_.push_back(texture);
    for (Picture& picture : frames)
        picture.texture = texture;
    file.texture = texture;
    file.frames = std::move(frames);
    return files_.emplace(name, std::move(file)).first->second;
}

}  // namespace rr::sdl
