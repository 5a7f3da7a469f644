/*
 * Encodes a generated clip into a Matroska file. The encoders are opened and their parameters
 * copied to the streams before the header is written; then each picture is sent, followed by its
 * stretch of sound if the clip has audio. Both kinds of frame pass through Drain, which moves
 * finished packets into the file. At the end the encoders are flushed before the trailer closes
 * the clip.
 */
#include "TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstring>

// Spreads the levels from 30 to 220: with 25 frames, index 0 gives 30, index 1 gives 37 and index
// 24 gives 220. A single frame gets 128, which also avoids dividing by zero. Above 191 frames some
// neighbours share a level, so the level no longer identifies one picture.
int TestVideoLevel(int index, int frames)
{
    return frames <= 1 ? 128 : 30 + index * 190 / (frames - 1);
}

namespace {

// Sends one frame and writes whatever packets are ready, which may be none, as an encoder can hold
// frames back. A null frame starts the flush that brings out the held ones.
bool Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        // The muxer may choose its own stream time base when the header is written. With
        // milliseconds there, pts 3 at 25 fps becomes 120.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        av_interleaved_write_frame(format, packet);
    }
    av_packet_free(&packet);
    return true;
}

} // namespace

bool MakeTestVideo(const std::string& path, const TestVideoSpec& spec)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "matroska", path.c_str()) < 0)
        return false;
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* videoStream = avformat_new_stream(format, nullptr);
    AVCodecContext* video = avcodec_alloc_context3(videoCodec);
    video->width = spec.width;
    video->height = spec.height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = AVRational{1, spec.fps};
    video->framerate = AVRational{spec.fps, 1};
    video->gop_size = 10;
    video->bit_rate = spec.busy ? int64_t(spec.width) * spec.height * 8 : 400000;
    // This container keeps the codec's setup data in its header, so the flag must be set before
    // the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(video, videoCodec, nullptr) < 0)
        return false;
    // Copied after opening, because opening fills in the setup data that the header needs.
    avcodec_parameters_from_context(videoStream->codecpar, video);
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;
    videoStream->r_frame_rate = video->framerate;

    AVCodecContext* audio = nullptr;
    AVStream* audioStream = nullptr;
    if (spec.audio) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        audioStream = avformat_new_stream(format, nullptr);
        audio = avcodec_alloc_context3(audioCodec);
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        audio->sample_rate = 48000;
        av_channel_layout_default(&audio->ch_layout, 2);
        audio->time_base = AVRational{1, 48000};
        if (avcodec_open2(audio, audioCodec, nullptr) < 0)
            return false;
        avcodec_parameters_from_context(audioStream->codecpar, audio);
        audioStream->time_base = audio->time_base;
    }

    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return false;
    if (avformat_write_header(format, nullptr) < 0)
        return false;

    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = spec.width;
    picture->height = spec.height;
    av_frame_get_buffer(picture, 0);
    // At 25 fps this is 1920 samples. The division drops any remainder, so sound and pictures keep
    // equal length when fps divides 48000.
    const int samplesPerFrame = 48000 / spec.fps;
    AVFrame* sound = nullptr;
    if (audio != nullptr) {
        sound = av_frame_alloc();
        sound->format = AV_SAMPLE_FMT_S16;
        sound->sample_rate = 48000;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        sound->nb_samples = samplesPerFrame;
        av_frame_get_buffer(sound, 0);
    }
    for (int i = 0; i < spec.frames; ++i) {
        // The encoder may still hold a reference to the previous picture; this gives the frame a
        // buffer of its own before it is overwritten.
        av_frame_make_writable(picture);
        const int level = TestVideoLevel(i, spec.frames);
        for (int y = 0; y < spec.height; ++y) {
            // Rows are found by linesize, which can be larger than the width because of padding.
            uint8_t* line = picture->data[0] + y * picture->linesize[0];
            if (!spec.busy) {
                std::memset(line, level, size_t(spec.width));
                continue;
            }
            for (int x = 0; x < spec.width; ++x)
                line[x] = uint8_t((x * 3 + y * 5 + i * 7) ^ ((x * y + i * 13) >> 3));
        }
        // In YUV 4:2:0 the colour planes have half the width and height; 128 is neutral, leaving
        // pure grey.
        for (int y = 0; y < spec.height / 2; ++y) {
            std::memset(picture->data[1] + y * picture->linesize[1], 128, size_t(spec.width / 2));
            std::memset(picture->data[2] + y * picture->linesize[2], 128, size_t(spec.width / 2));
        }
        picture->pts = i;
        Drain(video, format, videoStream, picture);
        if (sound != nullptr) {
            av_frame_make_writable(sound);
            auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
            for (int s = 0; s < samplesPerFrame; ++s) {
                // The sample index runs on across frames, so the 440 Hz wave has no jump at frame
                // borders.
                int16_t value = int16_t(8000 * std::sin(2 * M_PI * 440 * (i * samplesPerFrame + s) / 48000.0));
                samples[2 * s] = samples[2 * s + 1] = value;
            }
            // Counted in samples: at 25 fps, frame 2 starts at 3840, which is 80 ms, the same
            // moment as picture 2.
            sound->pts = int64_t(i) * samplesPerFrame;
            Drain(audio, format, audioStream, sound);
        }
    }
    Drain(video, format, videoStream, nullptr);
    if (audio != nullptr)
        Drain(audio, format, audioStream, nullptr);
    av_write_trailer(format);
    av_frame_free(&picture);
    av_frame_free(&sound);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avio_closep(&format->pb);
    avformat_free_context(format);
    return true;
}
