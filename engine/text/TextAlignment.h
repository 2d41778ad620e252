#pragma once

namespace engine {

// Where lines sit across a label's width.
enum class HorizontalAlignment { Left, Centre, Right };

// Where the block of lines sits in a label's height when the label is taller than its text.
enum class VerticalAlignment { Top, Centre, Bottom };

}  // namespace engine
