#pragma once

#include <map>
#include <memory>

#include "draw/vnValueRef.h"
#include "draw/vnZoom.h"

class vnImageBuffer;

// The rendered formula images of one canvas, keyed by the serial number of the
// value each shows. The canvas owns it and hands it to the drawing contexts it
// paints with; a buffer is dropped when its value object dies, and every
// buffer is made to render again when the zoom's scale changes.
class vnValueBufferSet
{
public:
    // zoom may be null (a set no zoom change reaches); it is not owned, and
    // keeps only a weak reference to the set's listener.
    explicit vnValueBufferSet(vnZoom* zoom);
    ~vnValueBufferSet();
    vnValueBufferSet(const vnValueBufferSet&) = delete;
    vnValueBufferSet& operator=(const vnValueBufferSet&) = delete;

    // The buffer stored under the serial; empty when there is none.
    std::shared_ptr<vnImageBuffer> Lookup(int serial) const;
    // Stores the buffer under the value's serial (-1 for an empty value) unless
    // a buffer is stored there already, which is kept. A newly stored value is
    // watched so that its entry goes when the value object dies.
    void Insert(const std::shared_ptr<vnImageBuffer>& buffer, const vnValueRef& value);
    std::size_t GetCount() const { return m_buffers.size(); }

private:
    class ZoomHandler;
    class ValueHandler;

    std::shared_ptr<ZoomHandler> m_zoomHandler;
    std::shared_ptr<ValueHandler> m_valueHandler;
    std::map<int, std::shared_ptr<vnImageBuffer>> m_buffers;
};
