// Save locks: a lock file of a shared folder holds whatever another
// computer (or a person) wrote there. Its record is judged at every age, and
// a lock file of those bytes is met by a save: the save either keeps off it
// or, when it is stale, takes the lock with its own record, and lets go of
// it without a trace.
#include "FuzzTargets.h"

#include "wxext/vnSaveLock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include <wx/string.h>

namespace {

bool NoneGone(pid_t)
{
    return false;
}

} // namespace

int FuzzSaveLock(const uint8_t* data, size_t size)
{
    const std::string record(reinterpret_cast<const char*>(data), size);
    const std::string here = vnSaveLock::ThisHost();
    for (const std::chrono::seconds age :
         {std::chrono::seconds(0), std::chrono::seconds(vnSaveLock::kIncompleteAge),
          std::chrono::seconds(vnSaveLock::kLongestSave)}) {
        // Older than any save, every lock is stale, whatever owner it names.
        if (age >= vnSaveLock::kLongestSave && record.rfind("corvane save lock\n", 0) == 0 &&
            !vnSaveLock::IsStale(record, age, here, &NoneGone))
            std::abort();
    }

    const std::filesystem::path target = FuzzRunFolder() / "shared.cvnw";
    const wxString targetName = wxString::FromUTF8(target.string());
    const std::string lockPath = vnSaveLock::LockPathFor(targetName);
    std::ofstream(lockPath, std::ios::binary) << record;
    {
        vnSaveLock lock(targetName);
        if (lock.TryTake()) {
            std::ifstream in(lockPath, std::ios::binary);
            const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (held != vnSaveLock::OwnerRecord(here, ::getpid()))
                std::abort();
        }
    }
    std::error_code ignored;
    std::filesystem::remove(lockPath, ignored);
    return 0;
}
