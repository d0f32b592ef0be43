#include "win/secret.h"

#include <windows.h>
#include <bcrypt.h>

#include <vector>

#include "win/handle.h"

namespace win {
namespace {

bool underWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Read, write and delete: what the owner of a secret does with it.
const DWORD kSecretAccess = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;

// S-1-5-18, the local system.
std::vector<unsigned char> localSystemSid() {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    std::vector<unsigned char> sid(GetSidLengthRequired(1));
    if (!InitializeSid(sid.data(), &nt, 1)) return {};
    *GetSidSubAuthority(sid.data(), 0) = SECURITY_LOCAL_SYSTEM_RID;
    return sid;
}

}  // namespace

std::vector<unsigned char> currentUserSid() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
    Handle token(raw);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, info.data(), size, &size)) return {};
    PSID sid = reinterpret_cast<TOKEN_USER *>(info.data())->User.Sid;
    if (!IsValidSid(sid)) return {};
    std::vector<unsigned char> copy(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
    return copy;
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (bytes == 0 || BCryptGenRandom(nullptr, raw.data(), static_cast<ULONG>(bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
        return {};
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (unsigned char b : raw) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

bool writePrivateFile(const std::string &path, const std::string &text) {
    // A file left behind keeps its own access list through CREATE_ALWAYS.
    DeleteFileA(path.c_str());

    // Under Wine the file's Unix mode is made from the descriptor: an entry
    // for the caller's own user gives the Unix owner and its group alike
    // (0750 with the usual umask), an entry for the descriptor's owner, when
    // the caller's token lacks that owner, the Unix owner alone. So there the
    // descriptor names the local system as owner, with an entry of its own:
    // the file is born 0600 and the Unix owner is the user all the same.
    // Windows keeps the caller as owner.
    std::vector<unsigned char> sid = currentUserSid();
    std::vector<unsigned char> aclBytes;
    std::vector<unsigned char> systemSid = underWine() ? localSystemSid() : std::vector<unsigned char>();
    const bool systemOwner = !systemSid.empty();
    SECURITY_DESCRIPTOR descriptor;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (!sid.empty()) {
        DWORD aclSize = sizeof(ACL) + 2 * sizeof(ACCESS_ALLOWED_ACE) + static_cast<DWORD>(sid.size()) +
                        static_cast<DWORD>(systemSid.size());
        aclBytes.resize(aclSize);
        PACL acl = reinterpret_cast<PACL>(aclBytes.data());
        if (InitializeAcl(acl, aclSize, ACL_REVISION) &&
            AddAccessAllowedAce(acl, ACL_REVISION, kSecretAccess, sid.data()) &&
            (!systemOwner || AddAccessAllowedAce(acl, ACL_REVISION, kSecretAccess, systemSid.data())) &&
            InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
            SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
            SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) &&
            (!systemOwner || SetSecurityDescriptorOwner(&descriptor, systemSid.data(), FALSE))) {
            attributes.lpSecurityDescriptor = &descriptor;
        }
    }
    Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    bool ok = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size();
    file.reset();
    if (!ok) DeleteFileA(path.c_str());
    return ok;
}

}  // namespace win
