/* The functions the save manager calls outside its unit, at their guest
   addresses. */
memset = 0x80003100;
memcpy = 0x800031F4;
memcmp = 0x803238C8;
OSDisableInterrupts = 0x80347364;
OSRestoreInterrupts = 0x8034738C;
CARDGetXferredBytes = 0x803549A0;
CARDFastOpen = 0x803573D4;
CARDOpen = 0x80357534;
CARDClose = 0x803576AC;
CARDCreateAsync = 0x80357838;
CARDReadAsync = 0x80357D40;
CARDRead = 0x80357E88;
CARDWriteAsync = 0x803580F0;
CARDWrite = 0x80358204;
CARDGetStatus = 0x803585F8;
CARDSetStatusAsync = 0x80358724;
TUL_Checksum = 0x803B2B20;
TUL_Encrypt = 0x803B2FA0;
TUL_Decrypt = 0x803B31CC;
