// The one place that compiles the Ogg Vorbis decoder; its own warnings are
// silenced for this file alone in CMakeLists.txt.
#include <stb/stb_vorbis.h>
