#include "engine/media/VideoDecoder.h"

#include <algorithm>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// The libraries print their own diagnostics to standard error; the player reports a failure
// in one line of the engine's log instead, so theirs are switched off once per process.
void silenceLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string describeError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The length of one picture as the stream's frame rate gives it; 0 when the rate is unknown.
double lengthFromFrameRate(const AVStream* stream) {
    for (AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate})
        if (rate.num > 0 && rate.den > 0) return av_q2d(av_inv_q(rate));
    return 0;
}

std::optional<double> declaredDuration(const AVFormatContext* format, const AVStream* stream) {
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        return static_cast<double>(format->duration) / AV_TIME_BASE;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return std::nullopt;
}

}  // namespace

VideoDecoder::VideoDecoder() { silenceLibraryLog(); }

VideoDecoder::~VideoDecoder() { close(); }

bool VideoDecoder::open(const std::string& path) {
    close();
    error_.clear();
    int result = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (result < 0) return fail("cannot open the file", result);
    return openStream();
}

bool VideoDecoder::openStream() {
    int result = avformat_find_stream_info(format_, nullptr);
    if (result < 0) return fail("cannot read the streams", result);
    const AVCodec* decoder = nullptr;
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex_ < 0 || !decoder) return fail("no video stream", streamIndex_ < 0 ? streamIndex_ : 0);
    const AVStream* stream = format_->streams[streamIndex_];
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0) return fail("no picture size", 0);

    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_) return fail("out of memory", 0);
    result = avcodec_parameters_to_context(codec_, stream->codecpar);
    if (result >= 0) result = avcodec_open2(codec_, decoder, nullptr);
    if (result < 0) return fail("cannot start the decoder", result);

    waiting_ = av_frame_alloc();
    due_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!waiting_ || !due_ || !packet_) return fail("out of memory", 0);
    duration_ = declaredDuration(format_, stream);
    // A file whose first picture cannot be decoded is as unplayable as one that cannot be read.
    if (!decodeNext()) return fail("no picture can be decoded", 0);
    return true;
}

bool VideoDecoder::fail(const std::string& what, int code) {
    close();
    error_ = code < 0 ? what + ": " + describeError(code) : what;
    return false;
}

void VideoDecoder::close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_frame_free(&waiting_);
    av_frame_free(&due_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    streamIndex_ = -1;
    duration_.reset();
    hasWaiting_ = false;
    waitingTime_ = 0;
    decodedEnd_ = 0;
    draining_ = false;
    exhausted_ = false;
}

int VideoDecoder::width() const { return codec_ ? codec_->width : 0; }

int VideoDecoder::height() const { return codec_ ? codec_->height : 0; }

bool VideoDecoder::advanceTo(double seconds, VideoFrame& frame) {
    if (!isOpen()) return false;
    bool becameDue = false;
    double dueTime = 0;
    while (hasWaiting_ || decodeNext()) {
        if (waitingTime_ > seconds) break;
        // Pictures overtaken by a later due one are dropped without being converted.
        av_frame_unref(due_);
        av_frame_move_ref(due_, waiting_);
        dueTime = waitingTime_;
        hasWaiting_ = false;
        becameDue = true;
    }
    if (!becameDue || !convert(due_, frame)) return false;
    frame.time = dueTime;
    return true;
}

bool VideoDecoder::decodeNext() {
    while (!exhausted_) {
        int result = avcodec_receive_frame(codec_, waiting_);
        if (result == 0) {
            waitingTime_ = pictureTime(waiting_);
            decodedEnd_ = std::max(decodedEnd_, waitingTime_ + pictureLength(waiting_));
            hasWaiting_ = true;
            return true;
        }
        // Anything but a request for more input ends the stream: its end, or an error.
        if (result != AVERROR(EAGAIN) || !feedDecoder()) exhausted_ = true;
    }
    return false;
}

bool VideoDecoder::feedDecoder() {
    if (draining_) return false;
    for (;;) {
        int result = av_read_frame(format_, packet_);
        if (result < 0) {
            // The end of the file, or a read error: let the decoder give out what it holds.
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            return true;
        }
        bool ours = packet_->stream_index == streamIndex_;
        int sent = ours ? avcodec_send_packet(codec_, packet_) : -1;
        av_packet_unref(packet_);
        // Packets of other streams, and packets the decoder rejects, are passed over.
        if (sent == 0) return true;
    }
}

double VideoDecoder::pictureTime(const AVFrame* picture) const {
    const AVStream* stream = format_->streams[streamIndex_];
    std::int64_t stamp = picture->best_effort_timestamp;
    // A picture without a time stamp follows the one before it.
    if (stamp == AV_NOPTS_VALUE) return decodedEnd_;
    std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return std::max(0.0, static_cast<double>(stamp - start) * av_q2d(stream->time_base));
}

double VideoDecoder::pictureLength(const AVFrame* picture) const {
    const AVStream* stream = format_->streams[streamIndex_];
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    std::int64_t length = picture->duration;
#else
    std::int64_t length = picture->pkt_duration;
#endif
    if (length > 0) return static_cast<double>(length) * av_q2d(stream->time_base);
    return lengthFromFrameRate(stream);
}

bool VideoDecoder::convert(const AVFrame* picture, VideoFrame& frame) {
    int w = picture->width, h = picture->height;
    if (w <= 0 || h <= 0) return false;
    scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(picture->format), w, h, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    frame.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_, picture->data, picture->linesize, 0, h, planes, strides);
    frame.width = w;
    frame.height = h;
    return true;
}

}  // namespace engine
