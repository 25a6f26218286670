#pragma once

// The PNG writer, compiled once in stb_image_write.cpp.
#include <stb/stb_image_write.h>
