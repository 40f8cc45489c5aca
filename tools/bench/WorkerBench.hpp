#pragma once
// `trivok-bench worker`: drives a real AI worker thread from outside, through the same channels
// the game uses.

#include <iosfwd>

namespace trivok::bench {

// Sends each line of `in` to the worker as one message and prints its reply on one line of `out`,
// waiting for each reply before the next line. Answers 0.
int runWorker(std::istream& in, std::ostream& out);

}  // namespace trivok::bench
