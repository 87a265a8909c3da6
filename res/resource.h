/* Resource and control ids, shared by the resource script and the code. */
#ifndef PICTROVE_RESOURCE_H
#define PICTROVE_RESOURCE_H

/* Dialogs */
#define IDD_MAIN            101
#define IDD_ACTIONS         102
#define IDD_OPTIONS         103
#define IDD_EDITSAVE        104
#define IDD_PRINT           105
#define IDD_ABOUT           107
#define IDD_ADJUST          108
#define IDD_PRINTSTATUS     113
#define IDD_MARGINS         114
#define IDD_CUSTOMMONITOR   115

/* Icon, menu, bitmap, cursor */
#define IDI_PICTROVE        201
#define IDM_TRAY            202
#define IDB_TABS            203
#define IDC_HANDCURSOR      204
#define IDR_HELPTEXTS       205   /* the controls' help texts, see shell/help_texts.h */

/* Main window */
#define IDC_TAB             1001
#define IDC_NEW             1002   /* also the tray item "&Capture Now!" */
#define IDC_QUIT            1003   /* also the tray item "&Quit Pictrove" */
#define IDC_HIDE            1004
#define IDM_OPEN            40001
#define IDM_DELAYED         40002  /* the tray item "Capture in N seconds", or its cancel */

/* Actions page */
#define IDC_PREVIEW         1005
#define IDC_ADJUST          1006
#define IDC_SAVEAS          1007
#define IDC_COPY            1008
#define IDC_EDIT            1009
#define IDC_PRINT           1010
#define IDC_COLORMODE       1058
#define IDC_DIMENSIONS      1059   /* also the adjust dialog's size label */
#define IDC_SAVE            1077

/* Adjust dialog */
#define IDC_VIEW            1011
#define IDC_ZOOM            1012
#define IDC_DEPTH           1013
#define IDC_CROP            1014
#define IDC_BORDERS         1053
#define IDC_DEPTHLABEL      1054
#define IDC_DIMLABEL        1055
#define IDC_ZOOMLABEL       1056
#define IDC_ZOOMPERCENT     1057

/* Options page */
#define IDC_AUTOSTART       1015
#define IDC_STARTMIN        1016
#define IDC_HIDEONACTION    1027
#define IDC_CAPRECT         1017
#define IDC_CAPWINDOW       1018
#define IDC_CAPSCREEN       1076
#define IDC_ALLMONITORS     1079
#define IDC_HKPRINTSCREEN   1019
#define IDC_HKUSER          1020
#define IDC_HOTKEY          1021
#define IDC_ACTSAVEAS       1022
#define IDC_ACTCOPY         1023
#define IDC_ACTEDIT         1024
#define IDC_ACTPRINT        1025
#define IDC_ACTNONE         1026
#define IDC_ACTSAVE         1078
#define IDC_DEFCOLOR        1028
#define IDC_MONITOR         1041
#define IDC_CUSTOM          1069
#define IDC_DELAY           1080
#define IDC_DELAYSPIN       1081
#define IDC_DELAYHOTKEY     1082
#define IDC_POINTER         1083

/* Edit / Save page */
#define IDC_EDITORPATH      1029
#define IDC_BROWSEEDITOR    1030
#define IDC_SEQPATH         1031
#define IDC_BROWSESEQ       1032
#define IDC_FILETYPE        1048   /* file type of the numbered files and the editor's file */

/* Print page */
#define IDC_PRINTERS        1033
#define IDC_PROPERTIES      1034
#define IDC_SIZESCREEN      1035
#define IDC_SIZEFIT         1036
#define IDC_SIZEZOOM        1037
#define IDC_ZOOMFIELD       1038
#define IDC_NOCLIP          1039
#define IDC_MARGINS         1042
#define IDC_PRINTERWAIT     1063
#define IDC_POS0            1064
#define IDC_POS1            1066
#define IDC_POS2            1068
/* The position ids are neither consecutive nor ascending, so a position cannot be computed as
   IDC_POS0 + n: 1064 + 3 is 1067, which is IDC_MONHEIGHT, while IDC_POS3 is 1072. Code has to go
   through the names. */
#define IDC_POS3            1072
#define IDC_POS4            1070
#define IDC_POS5            1071
#define IDC_POS6            1073
#define IDC_POS7            1074
#define IDC_POS8            1075

/* Measurement dialogs */
#define IDC_MRGLEFT         1043
#define IDC_MRGTOP          1044
#define IDC_MRGRIGHT        1045
#define IDC_MRGBOTTOM       1046
#define IDC_UNITS           1047
#define IDC_MONWIDTH        1065
#define IDC_MONHEIGHT       1067

/* About page */
#define IDC_PRODUCT         1060
#define IDC_LINK            1061

#endif
