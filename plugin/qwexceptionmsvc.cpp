// CQwBaseException for hosts built with the MSVC ABI. mivjava.def exports
// these functions and the table under the class's MSVC-decorated names, beside
// the GCC names of qwexception.cpp.
//
// MSVC's layout: an object is one pointer to the virtual table; slot 0 is the
// scalar deleting destructor, slot 1 GetErrorText; members are thiscall
// (this in ECX, the callee pops its stack arguments); constructors return
// this. The word in front of the table, where MSVC keeps the run-time type
// information, is null: the class is abstract, so no complete object ever
// uses this table, only a derived object during its base's construction or
// destruction.
#include <cstdio>
#include <cstdlib>
#include <new>

#define MSVC_MEMBER __attribute__((thiscall))

namespace {

struct MsvcObject {
    const void *const *vfptr;
};

typedef char *(MSVC_MEMBER *GetErrorTextSlot)(MsvcObject *self);

}  // namespace

extern "C" {

// ??_GCQwBaseException@@UAEPAXI@Z, slot 0: destroys; bit 0 of `flags` frees.
void *MSVC_MEMBER qwMsvcScalarDeletingDestructor(MsvcObject *self, unsigned flags);
// Slot 1 of the abstract class: the pure GetErrorText.
char *MSVC_MEMBER qwMsvcPureCall(MsvcObject *self);

// The table, exported as ??_7CQwBaseException@@6B@: the null type-information
// word, then the two slots, the exported name on the first slot.
extern const void *const qwMsvcVirtualTable[2];
asm(".section .rdata,\"dr\"\n"
    "\t.balign 4\n"
    "\t.long 0\n"
    "\t.globl _qwMsvcVirtualTable\n"
    "_qwMsvcVirtualTable:\n"
    "\t.long _qwMsvcScalarDeletingDestructor\n"
    "\t.long _qwMsvcPureCall\n"
    "\t.text\n");

// ??0CQwBaseException@@QAE@XZ
MsvcObject *MSVC_MEMBER qwMsvcConstruct(MsvcObject *self) {
    self->vfptr = qwMsvcVirtualTable;
    return self;
}

// ??0CQwBaseException@@QAE@ABV0@@Z: no state to copy; the table stays this
// object's own.
MsvcObject *MSVC_MEMBER qwMsvcCopyConstruct(MsvcObject *self, const MsvcObject *) {
    self->vfptr = qwMsvcVirtualTable;
    return self;
}

// ??4CQwBaseException@@QAEAAV0@ABV0@@Z
MsvcObject *MSVC_MEMBER qwMsvcAssign(MsvcObject *self, const MsvcObject *) { return self; }

// ??1CQwBaseException@@UAE@XZ: from here on the object is a CQwBaseException.
void MSVC_MEMBER qwMsvcDestruct(MsvcObject *self) { self->vfptr = qwMsvcVirtualTable; }

// ??BCQwBaseException@@QAEPADXZ: the text of GetErrorText, through the table.
char *MSVC_MEMBER qwMsvcErrorText(MsvcObject *self) {
    return reinterpret_cast<GetErrorTextSlot>(self->vfptr[1])(self);
}

void *MSVC_MEMBER qwMsvcScalarDeletingDestructor(MsvcObject *self, unsigned flags) {
    qwMsvcDestruct(self);
    if (flags & 1) ::operator delete(self);
    return self;
}

char *MSVC_MEMBER qwMsvcPureCall(MsvcObject *) {
    std::fputs("mivjava: pure virtual function call (CQwBaseException::GetErrorText)\n", stderr);
    std::abort();
}

}  // extern "C"
