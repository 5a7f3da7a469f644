# The station library "station" and the system libraries it stands on.
# Included by the top CMakeLists and by the fuzz targets' own build
# (tests/fuzz), which compiles it with its instrumentation.
get_filename_component(STATION_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_ttf SDL2_gfx
  libpng libcrypto jsoncpp x11 xi xmlrpcpp)
# The mixer's headers alone: the sound machine opens the library with the
# first open of the audio (tavik-sdl2/TSoundMachine), so a start does not
# load it and its decoders before the first frame.
pkg_check_modules(MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# The video libraries' headers alone: the player opens the libraries with its
# first video (src/components/TVideoLibraries), so a start does not load them
# and the hundred libraries they stand on.
pkg_check_modules(VIDEO REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
# SDL.h includes every x86 intrinsics header through SDL_cpuinfo.h, about
# a second of compile time in each source that includes it; nothing here
# calls an intrinsic. Directory-wide, so the tools and tests get it too.
add_compile_definitions(SDL_DISABLE_IMMINTRIN_H)
find_library(FBCLIENT_LIB fbclient REQUIRED)
find_library(XMLRPC_CLIENTPP_LIB xmlrpc_client++)
find_library(XMLRPCPP_LIB xmlrpc++)
find_library(XMLRPC_CLIENT_LIB xmlrpc_client)
find_library(XMLRPC_LIB xmlrpc)

file(GLOB_RECURSE STATION_SOURCES CONFIGURE_DEPENDS
  ${STATION_ROOT}/tavik-sdl2/*.cpp
  ${STATION_ROOT}/guisan/*.cpp
  ${STATION_ROOT}/src/common/*.cpp
  ${STATION_ROOT}/src/components/*.cpp
  ${STATION_ROOT}/src/terminal/*.cpp
  ${STATION_ROOT}/calclient/*.cpp)
list(FILTER STATION_SOURCES EXCLUDE REGEX ".*/src/terminal/app/station\\.cpp$")

add_library(station STATIC ${STATION_SOURCES})
target_include_directories(station PUBLIC
  ${STATION_ROOT}
  ${STATION_ROOT}/tavik-sdl2
  ${STATION_ROOT}/guisan/include
  ${STATION_ROOT}/include
  ${STATION_ROOT}/include/common
  ${STATION_ROOT}/include/terminal
  ${STATION_ROOT}/src
  ${STATION_ROOT}/src/common
  /usr/include/firebird
  ${VIDEO_INCLUDE_DIRS}
  ${MIXER_INCLUDE_DIRS})
# The checkout's path lives in one generated file of the build folder, so
# every compile command of the sources is the same in any clone folder.
configure_file(${STATION_ROOT}/src/common/StationSourceDir.cpp.in
  ${CMAKE_BINARY_DIR}/generated/StationSourceDir.cpp @ONLY)
target_sources(station PRIVATE ${CMAKE_BINARY_DIR}/generated/StationSourceDir.cpp)
target_link_libraries(station PUBLIC PkgConfig::DEPS ${FBCLIENT_LIB} Threads::Threads ${CMAKE_DL_LIBS})
foreach(lib XMLRPC_CLIENTPP_LIB XMLRPCPP_LIB XMLRPC_CLIENT_LIB XMLRPC_LIB)
  if(${lib})
    target_link_libraries(station PUBLIC ${${lib}})
  endif()
endforeach()
