// Registers the compiled-in pictures (the resource file lives in a static
// library, so it must be pulled in explicitly). Safe to call repeatedly.
#pragma once

namespace korvel {

void initResources();

}  // namespace korvel
