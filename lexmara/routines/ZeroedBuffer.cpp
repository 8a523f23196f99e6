/*
 * Builds the zeroed area; a size of 0 still asks calloc for one byte.
 */
#include "ZeroedBuffer.h"

#include <new>

namespace lexmara {

ZeroedBuffer::ZeroedBuffer(size_t size) : data_(static_cast<char*>(std::calloc(size ? size : 1, 1))), size_(size)
{
    if (!data_)
        throw std::bad_alloc();
}

} // namespace lexmara
