#pragma once

#include <string>
#include <vector>

namespace engine {
class Animation;
class FrameAnimation;
}  // namespace engine

// Frame animations of the UI library. Each action plays its frames once on the sprite that
// runs it. Animations made from numbered pictures are kept in the engine's animation cache, so
// a second call with the same key plays the animation built by the first, whatever the other
// arguments say, until something clears that cache.

// The frames prefix + n + ".png" for n from start + 1 to start + count, each looked up by
// `brx_GetSpriteFrame` (a missing picture adds a frame that shows nothing), delay seconds each;
// with `restoreFrame` the sprite shows its earlier frame again afterwards. Cached under prefix
// followed by start in decimal.
engine::FrameAnimation* brx_CreateAni(const std::string& prefix, int start, int count, float delay, bool restoreFrame);
// The same with start 0: the frames prefix + 1 to prefix + count.
engine::FrameAnimation* brx_CreateAni(const std::string& prefix, int count, float delay, bool restoreFrame);
// One frame per name, in order, by `brx_GetSpriteFrame`; the last frame stays shown at the end.
// Not cached. The flag has no effect.
engine::FrameAnimation* brx_CreateAni(const std::vector<std::string>& names, float delay, bool flag);

// Loads the sprite sheet with its texture into the sprite-frame cache, then plays the cached
// frames prefix + n + ".png" for n from `from` up to `to` - 1, ending at the first name the
// cache does not hold. Cached under the prefix alone.
engine::FrameAnimation* brx_CreateAniFromPlist(const std::string& sheet, const std::string& texture,
                                               const std::string& prefix, int from, int to, float delay);
// The same for the numbers 1 to 999.
engine::FrameAnimation* brx_CreateAniFromPlist(const std::string& sheet, const std::string& texture,
                                               const std::string& prefix, float delay);

// The name of a numbered picture: the prefix, the number in decimal and ".png".
std::string brx_NumberedFrameName(const std::string& prefix, int number);

// A new animation of the sprite-frame cache's frames prefix + n + ".png" for n from `from` up
// to `to` - 1, ending at the first name the cache does not hold; not cached anywhere.
engine::Animation* brx_AnimationOfCachedFrames(const std::string& prefix, int from, int to, float delay,
                                               bool restoreFrame);
