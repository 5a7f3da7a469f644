#pragma once
// The video decoding libraries, opened with the first video to play rather
// than with the program: they and the libraries they stand on are most of
// what the program would load at each start, and most styles' player
// screens play no video.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <mutex>
#include <string>

class TVideoLibraries {
public:
    // The functions the player calls, opened together; nullptr (and the
    // reason logged once) when a library or one of them is missing.
    static const TVideoLibraries* Load();
    // Those opened so far, without opening them: nullptr before the first
    // video, when nothing of the libraries can exist yet.
    static const TVideoLibraries* Loaded();

#define STATION_VIDEO_FUNCTIONS(F)                                                                                     \
    F(av_dict_free) F(av_dict_set) F(av_frame_alloc) F(av_frame_free) F(av_frame_get_buffer) F(av_frame_ref)           \
    F(av_frame_unref) F(av_log_set_level) F(av_strerror) F(av_packet_alloc) F(av_packet_free) F(av_packet_unref)       \
    F(avcodec_alloc_context3) F(avcodec_find_decoder) F(avcodec_flush_buffers) F(avcodec_free_context)                 \
    F(avcodec_open2) F(avcodec_parameters_to_context) F(avcodec_receive_frame) F(avcodec_send_packet)                  \
    F(av_read_frame) F(av_seek_frame) F(avformat_alloc_context) F(avformat_close_input)                                \
    F(avformat_find_stream_info) F(avformat_flush) F(avformat_network_init) F(avformat_open_input)                     \
    F(avformat_seek_file) F(sws_freeContext) F(sws_getContext) F(sws_scale)
#define STATION_VIDEO_MEMBER(name) decltype(&::name) name = nullptr;
    STATION_VIDEO_FUNCTIONS(STATION_VIDEO_MEMBER)
#undef STATION_VIDEO_MEMBER

private:
    // Empty when all were found; else what was missing.
    std::string Open();
};
