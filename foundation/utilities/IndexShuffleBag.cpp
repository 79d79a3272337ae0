/*
 * Fills the bag with consecutive integers; the base constructor rejects a negative count before
 * the loop runs.
 */
#include "foundation/utilities/IndexShuffleBag.h"

namespace corvane {

IndexShuffleBag::IndexShuffleBag(int count) : ShuffleBag<int>(count) {
    for (int i = 0; i < count; ++i) {
        Add(i);
    }
}

}  // namespace corvane
