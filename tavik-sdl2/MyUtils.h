#pragma once
// The helper namespace MyUtils: free functions for clock texts, numbers,
// UTF-8 text, network, files, images and words. Each group has its own header.
#if __has_include("MyUtilsTime.h")
#include "MyUtilsTime.h"
#endif
#if __has_include("MyUtilsUTF8.h")
#include "MyUtilsUTF8.h"
#endif
#if __has_include("MyUtilsNet.h")
#include "MyUtilsNet.h"
#endif
#if __has_include("MyUtilsFiles.h")
#include "MyUtilsFiles.h"
#endif
#if __has_include("MyUtilsImages.h")
#include "MyUtilsImages.h"
#endif
#if __has_include("MyUtilsWords.h")
#include "MyUtilsWords.h"
#endif
