#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureLoader.h"

namespace engine {

class Texture;

// The textures of the game by key, loaded once and shared.
//
// A picture file is cached under its full path, as the file utility's search paths resolve
// it; lookups accept that full path or the name that resolves to it. The cache holds one
// reference on each texture, so a texture that nothing else holds is "unused".
//
// Asynchronous loads read and decode on one loader thread; the texture is made, cached and
// handed to the callback on the main thread, at the first tick after the decode finished
// (never inside `addImageAsync`, even when the picture is cached already). The main thread
// alone touches the cache.
class TextureCache {
public:
    // Receives the texture (null when the picture could not be loaded); it is retained for the call.
    using LoadCallback = std::function<void(Texture* texture)>;

    static TextureCache* getInstance();
    // Drops every texture and stops the loader thread; tests call it between cases, before the
    // director goes (pending completions are posted to its scheduler).
    static void destroyInstance();

    // The texture of a picture file, loaded now unless cached; null (with a log line) on failure.
    Texture* addImage(const std::string& path);
    // Caches a picture made in memory under `key` as given; an existing entry of that key wins.
    Texture* addImage(Image image, const std::string& key);
    // Loads a picture file on the loader thread; `callback` runs on the main thread at a later tick.
    void addImageAsync(const std::string& path, LoadCallback callback);
    // Forgets the callbacks of pending loads of a file, also those already queued for the main
    // thread: none of them runs after this (the texture is still cached when it arrives).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    // Blocks until the loader thread has nothing queued or decoding, at most `timeout`.
    bool waitForAsyncLoads(std::chrono::milliseconds timeout);

    // The texture cached under the key or under the full path the key resolves to; null if none.
    Texture* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under; empty when it is not cached.
    std::string getKeyForTexture(const Texture* texture) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // The memory of every cached texture, in bytes.
    std::size_t getTotalMemoryBytes() const;

    // One line per texture (key, references, GL name, size, memory) and a closing total.
    std::string getCachedTextureInfo() const;

    ~TextureCache();

private:
    TextureCache();
    std::string resolve(const std::string& path) const;
    std::map<std::string, Texture*>::const_iterator find(const std::string& key) const;
    Texture* insert(const std::string& key, Image image);
    void postCallback(const std::string& key, LoadCallback callback, Texture* texture);
    void runPostedCallback(std::uint64_t id);
    void finishAsyncLoad(const std::string& path, Image image);
    void eraseAt(std::map<std::string, Texture*>::const_iterator it);

    std::map<std::string, Texture*> textures_;  // retained, by key
    std::map<std::string, std::vector<LoadCallback>> pendingLoads_;
    // Callbacks handed to the main-thread queue and not yet run, by id; the key is the full
    // path (or the name asked for, when it resolved to none) that unbinding matches.
    struct PostedCallback {
        std::string key;
        LoadCallback callback;
        Retained<Texture> texture;
    };
    std::map<std::uint64_t, PostedCallback> postedCallbacks_;
    std::uint64_t nextPostedId_ = 1;
    // Lets completions posted to the main thread detect that the cache is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
