/*
 * Keeps a canvas's rendered images in a map by value serial, in step with two outside events.
 * Insert registers the value handler with a newly stored value, whose death then erases the entry,
 * while the zoom handler empties the buffers but leaves them in the map. Both handlers hold a
 * plain reference to the set, which owns them.
 */
#include "draw/vnValueBufferSet.h"

#include "draw/vnImageBuffer.h"

class vnValueBufferSet::ZoomHandler final : public vnZoom::Handler
{
public:
    explicit ZoomHandler(vnValueBufferSet& set) : m_set(set) {}

    // A new scale changes the formulas' pixel sizes: every buffer renders again
    // on its next use (the entries stay, and so do their value listeners).
    void OnZoomChanged(unsigned bits) override
    {
        if ((bits & vnZoom::ZoomScaled) == 0)
            return;
        for (auto& entry : m_set.m_buffers)
            if (entry.second)
                entry.second->Clear();
    }

private:
    vnValueBufferSet& m_set;
};

class vnValueBufferSet::ValueHandler final : public vnValueHandler
{
public:
    explicit ValueHandler(vnValueBufferSet& set) : m_set(set) {}

    void OnValueDestroyed(int serial) override { m_set.m_buffers.erase(serial); }

private:
    vnValueBufferSet& m_set;
};

vnValueBufferSet::vnValueBufferSet(vnZoom* zoom)
    : m_zoomHandler(std::make_shared<ZoomHandler>(*this)),
      m_valueHandler(std::make_shared<ValueHandler>(*this))
{
    if (zoom)
        zoom->AddHandler(m_zoomHandler);
}

vnValueBufferSet::~vnValueBufferSet()
{
    m_buffers.clear();
    // Values hold only weak references to this handler, so one that outlives the set finds it
    // expired and does not call into the set.
    m_valueHandler.reset();
    m_zoomHandler.reset();
}

std::shared_ptr<vnImageBuffer> vnValueBufferSet::Lookup(int serial) const
{
    const auto found = m_buffers.find(serial);
    return found == m_buffers.end() ? std::shared_ptr<vnImageBuffer>() : found->second;
}

void vnValueBufferSet::Insert(const std::shared_ptr<vnImageBuffer>& buffer, const vnValueRef& value)
{
    // A serial already present returns before AddListener, which would otherwise store the same
    // handler a second time.
    if (!m_buffers.emplace(value.GetSerial(), buffer).second)
        return;
    value.AddListener(m_valueHandler);
}
