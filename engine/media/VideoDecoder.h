#pragma once

#include <optional>
#include <string>

#include "engine/media/VideoFrame.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Reads the video stream of a file in presentation order and turns its pictures into RGBA.
//
// It decodes one picture ahead of the time it is asked for: `advanceTo(t)` takes every picture
// due by t, converts only the last of them, and keeps the first later one waiting. A read or
// decode error ends the stream as the end of the file does, so a damaged file runs out instead
// of stalling. Not thread-safe; the video player uses it on the main thread.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a file by its full path and decodes its first picture; on failure the decoder stays
    // closed and `lastError` says why.
    bool open(const std::string& path);
    // Frees the file and the decoding state.
    void close();
    bool isOpen() const { return codec_ != nullptr; }
    // Why the last `open` failed.
    const std::string& lastError() const { return error_; }

    // The length the file declares, in seconds; empty when it declares none.
    std::optional<double> duration() const { return duration_; }
    int width() const;
    int height() const;

    // Decodes up to `seconds` from the start; when a picture became due, writes the latest one
    // into `frame` and returns true.
    bool advanceTo(double seconds, VideoFrame& frame);
    // True once the stream has no more pictures (its end, or an error that ends it).
    bool isExhausted() const { return exhausted_ && !hasWaiting_; }
    // The time the last decoded picture stops showing, in seconds from the start.
    double endOfDecodedPictures() const { return decodedEnd_; }

private:
    bool fail(const std::string& what, int code);
    bool openStream();
    // Decodes the next picture into `waiting_`; false at the end of the stream.
    bool decodeNext();
    // Feeds the decoder one packet of the video stream, or the end of the stream.
    bool feedDecoder();
    double pictureTime(const AVFrame* picture) const;
    double pictureLength(const AVFrame* picture) const;
    bool convert(const AVFrame* picture, VideoFrame& frame);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* waiting_ = nullptr;  // decoded, not yet due
    AVFrame* due_ = nullptr;      // the latest picture that became due
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int streamIndex_ = -1;
    std::optional<double> duration_;
    std::string error_;
    bool hasWaiting_ = false;
    double waitingTime_ = 0;
    double decodedEnd_ = 0;
    bool draining_ = false;
    bool exhausted_ = false;
};

}  // namespace engine
