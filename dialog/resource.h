/* Identifiers of the plug-in's resources: the start-recording page, its
   controls, its picture and the string table. Read by windres and C++. */
#ifndef DIALOG_RESOURCE_H
#define DIALOG_RESOURCE_H

#define IDD_START_RECORDING 101
#define IDB_PAGE_PICTURE 105

#define IDC_BROWSE_APP 1006
#define IDC_BROWSE_DIR 1007
#define IDC_APPLICATION 1008
#define IDC_WORKING_DIR 1009
#define IDC_PARAMS 1010
#define IDC_APP_TYPE 1011
#define IDC_APP_LABEL 1013
#define IDC_DIR_LABEL 1014
#define IDC_PARAMS_LABEL 1017
#define IDC_URL 1019

#define IDS_APPLET_PATH 5014
#define IDS_WORKING_DIRECTORY 5015
#define IDS_MAIN_CLASS 5016
#define IDS_IEXPLORE_PATH 5017
#define IDS_URL 5018
#define IDS_NETSCAPE_PATH 5019
#define IDS_EXECUTABLE 5020
#define IDS_SELECT_APPLICATION 5022
#define IDS_NO_APPLICATION 5023
#define IDS_MIVETT_WARNING 5024
#define IDS_PARAMS_IN_FIELD 5025
#define IDS_WARNING 5026
#define IDS_APPLET_PARAMS_PREFIX 5027
#define IDS_SELECT_WORKING_DIR 5999
#define IDS_TYPE_FIRST 6000 /* 6000 to 6005: the application-type list */

#endif
