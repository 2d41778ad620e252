/*
 * Loads picture files into shared textures, either at once or through the loader thread, and keeps
 * one reference on each until it is removed. Asynchronous requests for one file gather in a single
 * pending list; the decoded picture is posted to the main thread, which caches it and then runs
 * the whole list. Requests that can be answered without decoding go through a second table of
 * posted callbacks, so they too finish on a later tick. Every posted function checks that the
 * cache still exists before using it.
 */
#include "engine/gfx/TextureCache.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

TextureCache* instance = nullptr;

// The key is joined outside the fixed buffer, so a long path is never cut off. The format
// therefore begins with the quote that closes the key.
std::string describe(const std::string& key, const Texture& texture) {
    char line[128];
    std::snprintf(line, sizeof line, "\" refs=%u gl=%u %dx%d RGBA8888 %zu KB\n", texture.referenceCount(),
                  texture.getGLName(), texture.getPixelsWide(), texture.getPixelsHigh(),
                  texture.getMemoryBytes() / 1024);
    return "\"" + key + line;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
        // The cache goes with the director, before the scheduler its background work reports to.
        Director::atDestroy([] { TextureCache::destroyInstance(); });
    }
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The loader goes first so no decode finishes while the textures are dropped.
    loader_.reset();
    removeAllTextures();
}

// The lookup uses the resolved path, so different names for one file share a texture. If an
// asynchronous load of the file is still under way, its completion finds this texture and drops
// its own picture.
Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        log("TextureCache: cannot find picture \"%s\"", path.c_str());
        return nullptr;
    }
    auto cached = textures_.find(fullPath);
    if (cached != textures_.end()) return cached->second;
    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;
    return insert(fullPath, std::move(image));
}

Texture* TextureCache::addImage(Image image, const std::string& key) {
    auto cached = textures_.find(key);
    if (cached != textures_.end()) return cached->second;
    return insert(key, std::move(image));
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    std::string fullPath = path.empty() ? std::string() : resolve(path);
    if (fullPath.empty()) {
        log("TextureCache: cannot find picture \"%s\"", path.c_str());
        postCallback(path, std::move(callback), nullptr);
        return;
    }
    auto cached = textures_.find(fullPath);
    if (cached != textures_.end()) {
        postCallback(fullPath, std::move(callback), cached->second);
        return;
    }
    // An empty list means no load is on its way, so only the first request queues the file. Three
    // requests before the decode ends find 0, 1 and 2 entries: one decode, three callbacks. A null
    // callback is stored too, because it must count as an entry.
    std::vector<LoadCallback>& waiting = pendingLoads_[fullPath];
    bool firstRequest = waiting.empty();
    waiting.push_back(std::move(callback));
    if (!firstRequest) return;

    if (!loader_) loader_ = std::make_unique<TextureLoader>();
    std::weak_ptr<bool> alive = alive_;
    loader_->enqueue(fullPath, [this, alive](const std::string& loadedPath, Image image) {
        // Copies of the posted closure share this one picture instead of each carrying its own.
        auto picture = std::make_shared<Image>(std::move(image));
        // This still runs on the loader thread, so it only passes captured values on; the cache's
        // maps are first touched inside the posted function.
        Director::postToMainThread([this, alive, loadedPath, picture] {
            if (alive.lock()) finishAsyncLoad(loadedPath, std::move(*picture));
        });
    });
}

void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string fullPath = resolve(path);
    // One empty callback stays in place: it marks the load as still on its way, so a new
    // request for the file waits for it instead of queueing the file again.
    auto pending = pendingLoads_.find(fullPath);
    if (pending != pendingLoads_.end()) pending->second.assign(1, LoadCallback());
    // Completions posted already (cached pictures, missing files) are called off as well.
    const std::string& key = fullPath.empty() ? path : fullPath;
    // Erasing returns the following iterator, so the walk stays valid while entries disappear.
    for (auto it = postedCallbacks_.begin(); it != postedCallbacks_.end();)
        it = it->second.key == key ? postedCallbacks_.erase(it) : std::next(it);
}

void TextureCache::unbindAllImageAsync() {
    for (auto& pending : pendingLoads_) pending.second.assign(1, LoadCallback());
    postedCallbacks_.clear();
}

// True means the decodes are done and their completions posted, not that callbacks have run; those
// still need the main thread to work through its queue.
bool TextureCache::waitForAsyncLoads(std::chrono::milliseconds timeout) {
    return !loader_ || loader_->waitUntilIdle(timeout);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = find(key);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::getKeyForTexture(const Texture* texture) const {
    for (const auto& entry : textures_)
        if (entry.second == texture) return entry.first;
    return {};
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            eraseAt(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it != textures_.end()) eraseAt(it);
}

// The map is emptied before the first release, so anything a texture's destruction triggers sees
// an empty cache rather than half-released entries.
void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> dropped;
    dropped.swap(textures_);
    for (auto& entry : dropped) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The successor is taken first because eraseAt invalidates the current iterator. A count
        // of 1 is the cache's own reference; a texture waiting in a posted callback counts at
        // least 2 and stays.
        auto next = std::next(it);
        if (it->second->referenceCount() == 1) eraseAt(it);
        it = next;
    }
}

std::size_t TextureCache::getTotalMemoryBytes() const {
    std::size_t totalBytes = 0;
    for (const auto& entry : textures_) totalBytes += entry.second->getMemoryBytes();
    return totalBytes;
}

// The total is summed in bytes before dividing, so it can exceed the sum of the lines: two
// textures of 1536 bytes show 1 KB each but 3 KB in all.
std::string TextureCache::getCachedTextureInfo() const {
    std::string info;
    std::size_t totalBytes = 0;
    for (const auto& entry : textures_) {
        info += describe(entry.first, *entry.second);
        totalBytes += entry.second->getMemoryBytes();
    }
    char total[96];
    std::snprintf(total, sizeof total, "%zu textures, %zu KB in all\n", textures_.size(), totalBytes / 1024);
    return info + total;
}

std::string TextureCache::resolve(const std::string& path) const {
    return FileUtility::getInstance()->fullPathForFilename(path);
}

// The exact key is tried first, which lets pictures made in memory be found under keys that are no
// file names and spares cached full paths the file lookup.
std::map<std::string, Texture*>::const_iterator TextureCache::find(const std::string& key) const {
    if (key.empty()) return textures_.end();
    auto it = textures_.find(key);
    if (it != textures_.end()) return it;
    std::string fullPath = resolve(key);
    return fullPath.empty() ? textures_.end() : textures_.find(fullPath);
}

// The new texture arrives autoreleased, so the retain is what makes it outlast the pool. Callers
// must have found the key vacant: the assignment would overwrite an existing pointer without
// releasing it.
Texture* TextureCache::insert(const std::string& key, Image image) {
    Texture* texture = Texture::createWithImage(std::move(image));
    if (!texture) return nullptr;
    texture->retain();
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

void TextureCache::postCallback(const std::string& key, LoadCallback callback, Texture* texture) {
    if (!callback) return;
    // The callback waits here, not in the posted function, so that unbinding can call it off.
    const std::uint64_t id = nextPostedId_++;
    // Holding a reference here keeps the texture alive until the callback's tick, even if the
    // cache drops it in between.
    postedCallbacks_[id] = {key, std::move(callback), Retained<Texture>(texture)};
    std::weak_ptr<bool> alive = alive_;
    Director::postToMainThread([this, alive, id] {
        if (alive.lock()) runPostedCallback(id);
    });
}

void TextureCache::runPostedCallback(std::uint64_t id) {
    auto found = postedCallbacks_.find(id);
    // A missing id means the callback was unbound after it was posted.
    if (found == postedCallbacks_.end()) return;
    // The entry is moved out and erased before the call, so the callback may unbind or request
    // pictures without disturbing the entry being run.
    PostedCallback posted = std::move(found->second);
    postedCallbacks_.erase(found);
    KeepAlive keep(posted.texture.get());
    posted.callback(posted.texture.get());
}

void TextureCache::finishAsyncLoad(const std::string& path, Image image) {
    // A synchronous load may have cached the file in the meantime; that texture wins, so all users
    // of the path share one.
    Texture* texture = getTextureForKey(path);
    if (!texture && image.isValid()) texture = insert(path, std::move(image));
    if (!texture) log("TextureCache: cannot load picture \"%s\"", path.c_str());

    std::vector<LoadCallback> callbacks;
    auto pending = pendingLoads_.find(path);
    if (pending != pendingLoads_.end()) {
        // The list leaves the table before any callback runs. A callback that asks for the same
        // file again after a failure thus starts a fresh load instead of joining a finished one.
        callbacks.swap(pending->second);
        pendingLoads_.erase(pending);
    }
    KeepAlive keep(texture);
    for (LoadCallback& callback : callbacks)
        if (callback) callback(texture);
}

// The pointer is copied before the erase ends the iterator, and the release comes last, so the map
// never lists a destroyed texture.
void TextureCache::eraseAt(std::map<std::string, Texture*>::const_iterator it) {
    Texture* texture = it->second;
    textures_.erase(it);
    texture->release();
}

}  // namespace engine
