#pragma once
// While an OrdinaryUser is alive, the files the calling thread opens are
// checked as an ordinary user's would be, also when the tests run as the
// administrator (who may write any file and folder): the thread's file-system
// user becomes "nobody". Tests of what a person may not write hold one.

#include <sys/fsuid.h>
#include <unistd.h>

class OrdinaryUser
{
public:
    static constexpr uid_t kNobody = 65534;

    OrdinaryUser() : m_switched(::geteuid() == 0)
    {
        if (m_switched)
            ::setfsuid(kNobody);
    }
    ~OrdinaryUser()
    {
        if (m_switched)
            ::setfsuid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // Whether the thread's files are checked as an ordinary user's now.
    bool IsOrdinary() const
    {
        if (!m_switched)
            return ::geteuid() != 0;
        // An id that cannot be taken changes nothing and answers the current.
        return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kNobody;
    }

private:
    bool m_switched;
};
