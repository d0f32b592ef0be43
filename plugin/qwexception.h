// The exception class of the plug-in's interface, for the host and for
// derived exception classes. The plug-in itself never throws it.
#pragma once

class __declspec(dllexport) CQwBaseException {
public:
    CQwBaseException();
    CQwBaseException(const CQwBaseException &other);
    CQwBaseException &operator=(const CQwBaseException &other);
    virtual ~CQwBaseException();
    virtual char *GetErrorText() = 0;
    operator char *();
};
