/* The memory-card library as guest code at its guest addresses; gaps hold blr. */
INCLUDE sub7_callees.ld
SECTIONS {
  .text 0x80352270 : {
    FILL(0x4E800020);
    . = 0x80352270 - 0x80352270;
    *(.text.__CARDDefaultApiCallback)
    . = 0x80352274 - 0x80352270;
    *(.text.__CARDSyncCallback)
    . = 0x803522A8 - 0x80352270;
    *(.text.__CARDExtHandler)
    . = 0x80352380 - 0x80352270;
    *(.text.__CARDExiHandler)
    . = 0x80352498 - 0x80352270;
    *(.text.__CARDTxHandler)
    . = 0x80352540 - 0x80352270;
    *(.text.__CARDUnlockedHandler)
    . = 0x803525C4 - 0x80352270;
    *(.text.__CARDEnableInterrupt)
    . = 0x80352684 - 0x80352270;
    *(.text.__CARDReadStatus)
    . = 0x80352774 - 0x80352270;
    *(.text.__CARDClearStatus)
    . = 0x80352820 - 0x80352270;
    *(.text.TimeoutHandler)
    . = 0x803528C4 - 0x80352270;
    *(.text.Retry)
    . = 0x80352AF0 - 0x80352270;
    *(.text.UnlockedCallback)
    . = 0x80352C00 - 0x80352270;
    *(.text.__CARDStart)
    . = 0x80352DB4 - 0x80352270;
    *(.text.__CARDReadSegment)
    . = 0x80352EE8 - 0x80352270;
    *(.text.__CARDWritePage)
    . = 0x80353004 - 0x80352270;
    *(.text.__CARDEraseSector)
    . = 0x803530E4 - 0x80352270;
    *(.text.CARDInit)
    . = 0x80353180 - 0x80352270;
    *(.text.__CARDSetDiskID)
    . = 0x803531B8 - 0x80352270;
    *(.text.__CARDGetControlBlock)
    . = 0x80353270 - 0x80352270;
    *(.text.__CARDPutControlBlock)
    . = 0x803532D4 - 0x80352270;
    *(.text.CARDFreeBlocks)
    . = 0x80353424 - 0x80352270;
    *(.text.__CARDSync)
    . = 0x803534BC - 0x80352270;
    *(.text.CARDBios_OnReset)
    . = 0x8035350C - 0x80352270;
    *(.text.bitrev)
    . = 0x80353678 - 0x80352270;
    *(.text.ReadArrayUnlock)
    . = 0x803537BC - 0x80352270;
    *(.text.DummyLen)
    . = 0x80353850 - 0x80352270;
    *(.text.__CARDUnlock)
    . = 0x8035438C - 0x80352270;
    *(.text.InitCallback)
    . = 0x803543FC - 0x80352270;
    *(.text.DoneCallback)
    . = 0x80354720 - 0x80352270;
    *(.text.BlockReadCallback)
    . = 0x803547FC - 0x80352270;
    *(.text.__CARDRead)
    . = 0x80354860 - 0x80352270;
    *(.text.BlockWriteCallback)
    . = 0x8035493C - 0x80352270;
    *(.text.__CARDWrite)
    . = 0x803549A0 - 0x80352270;
    *(.text.CARDGetXferredBytes)
    . = 0x803549B8 - 0x80352270;
    *(.text.__CARDGetFatBlock)
    . = 0x803549C0 - 0x80352270;
    *(.text.CARDBlock_WriteCallback)
    . = 0x80354A94 - 0x80352270;
    *(.text.CARDBlock_EraseCallback)
    . = 0x80354B5C - 0x80352270;
    *(.text.__CARDAllocBlock)
    . = 0x80354C74 - 0x80352270;
    *(.text.__CARDFreeBlock)
    . = 0x80354D10 - 0x80352270;
    *(.text.__CARDUpdateFatBlock)
    . = 0x80354DBC - 0x80352270;
    *(.text.__CARDGetDirBlock)
    . = 0x80354DC4 - 0x80352270;
    *(.text.CARDDir_WriteCallback)
    . = 0x80354E94 - 0x80352270;
    *(.text.CARDDir_EraseCallback)
    . = 0x80354F5C - 0x80352270;
    *(.text.__CARDUpdateDir)
    . = 0x80355020 - 0x80352270;
    *(.text.__CARDCheckSum)
    . = 0x803551D0 - 0x80352270;
    *(.text.VerifyID)
    . = 0x80355454 - 0x80352270;
    *(.text.VerifyDir)
    . = 0x80355694 - 0x80352270;
    *(.text.VerifyFAT)
    . = 0x80355918 - 0x80352270;
    *(.text.__CARDVerify)
    . = 0x803559A4 - 0x80352270;
    *(.text.CARDCheckExAsync)
    . = 0x80355F34 - 0x80352270;
    *(.text.CARDCheckAsync)
    . = 0x80355F5C - 0x80352270;
    *(.text.CARDProbe)
    . = 0x80355F94 - 0x80352270;
    *(.text.CARDProbeEx)
    . = 0x80356130 - 0x80352270;
    *(.text.DoMount)
    . = 0x80356580 - 0x80352270;
    *(.text.__CARDMountCallback)
    . = 0x80356688 - 0x80352270;
    *(.text.CARDMountAsync)
    . = 0x80356828 - 0x80352270;
    *(.text.DoUnmount)
    . = 0x803568C4 - 0x80352270;
    *(.text.CARDUnmount)
    . = 0x80356970 - 0x80352270;
    *(.text.FormatCallback)
    . = 0x80356AB4 - 0x80352270;
    *(.text.__CARDFormatRegionAsync)
    . = 0x8035710C - 0x80352270;
    *(.text.CARDFormatAsync)
    . = 0x80357154 - 0x80352270;
    *(.text.__CARDCompareFileName)
    . = 0x803571BC - 0x80352270;
    *(.text.__CARDAccess)
    . = 0x80357254 - 0x80352270;
    *(.text.__CARDIsPublic)
    . = 0x80357284 - 0x80352270;
    *(.text.__CARDGetFileNo)
    . = 0x803573D4 - 0x80352270;
    *(.text.CARDFastOpen)
    . = 0x80357534 - 0x80352270;
    *(.text.CARDOpen)
    . = 0x803576AC - 0x80352270;
    *(.text.CARDClose)
    . = 0x80357700 - 0x80352270;
    *(.text.__CARDIsOpened)
    . = 0x80357708 - 0x80352270;
    *(.text.CreateCallbackFat)
    . = 0x80357838 - 0x80352270;
    *(.text.CARDCreateAsync)
    . = 0x80357A58 - 0x80352270;
    *(.text.__CARDSeek)
    . = 0x80357C10 - 0x80352270;
    *(.text.ReadCallback)
    . = 0x80357D40 - 0x80352270;
    *(.text.CARDReadAsync)
    . = 0x80357E88 - 0x80352270;
    *(.text.CARDRead)
    . = 0x80357ED0 - 0x80352270;
    *(.text.CARDWrite_WriteCallback)
    . = 0x80358040 - 0x80352270;
    *(.text.CARDWrite_EraseCallback)
    . = 0x803580F0 - 0x80352270;
    *(.text.CARDWriteAsync)
    . = 0x80358204 - 0x80352270;
    *(.text.CARDWrite)
    . = 0x8035824C - 0x80352270;
    *(.text.DeleteCallback)
    . = 0x803582F0 - 0x80352270;
    *(.text.CARDDeleteAsync)
    . = 0x80358400 - 0x80352270;
    *(.text.UpdateIconOffsets)
    . = 0x803585F8 - 0x80352270;
    *(.text.CARDGetStatus)
    . = 0x80358724 - 0x80352270;
    *(.text.CARDSetStatusAsync)
    . = 0x80358898 - 0x80352270;
    *(.text.CARDRenameAsync)
    *(.text.restgpr)
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}
