/*
 * Fixes the library's own path setting at its compile time.
 */
#include "board/vector_ops.h"

namespace vexa {

// Kept out of the header, where kVectorPaths would take the caller's setting.
bool EngineHasVectorPaths() { return kVectorPaths; }

}  // namespace vexa
