/*
 * Gives the abstract exception base empty bodies. Its char * conversion returns the derived
 * class's GetErrorText.
 */
#include "plugin/qwexception.h"

CQwBaseException::CQwBaseException() {}
CQwBaseException::CQwBaseException(const CQwBaseException &) {}
CQwBaseException &CQwBaseException::operator=(const CQwBaseException &) { return *this; }
CQwBaseException::~CQwBaseException() {}
CQwBaseException::operator char *() { return GetErrorText(); }
