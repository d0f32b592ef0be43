// The exception class of the plug-in's interface, for the host and for
// derived exception classes. The plug-in itself never throws it.
#pragma once

#ifdef MIVJAVA_BUILD
#define MIVJAVA_CLASS __declspec(dllexport)
#else
#define MIVJAVA_CLASS __declspec(dllimport)
#endif

class MIVJAVA_CLASS CQwBaseException {
public:
    CQwBaseException();
    CQwBaseException(const CQwBaseException &other);
    CQwBaseException &operator=(const CQwBaseException &other);
    virtual ~CQwBaseException();
    virtual char *GetErrorText() = 0;
    operator char *();
};
