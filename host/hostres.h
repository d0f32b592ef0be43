/* Resources of mivhost.exe. */
#ifndef HOST_HOSTRES_H
#define HOST_HOSTRES_H
#define IDD_HOST_START_RECORDING 200
#endif
