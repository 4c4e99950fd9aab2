#pragma once

// The state in which a preview shows its thumbs: at rest, where the pointer
// and the mouse button act as in the browser, or all of them under the
// pointer, or all held down.
enum class PreviewState { Rest, Hover, Pressed };
