/* The disc driver and the two silent debug prints as guest code at their guest
   addresses; gaps hold blr. */
INCLUDE sub7_callees.ld
SECTIONS {
  .text 0x80335F78 : {
    FILL(0x4E800020);
    . = 0x80335F78 - 0x80335F78;
    *(.text.DBPrintf)
    . = 0x8033620C - 0x80335F78;
    *(.text.__DSP_debug_printf)
    . = 0x80336AE0 - 0x80335F78;
    *(.text.__DVDInitWA)
    . = 0x80336B20 - 0x80335F78;
    *(.text.__DVDInterruptHandler)
    . = 0x80336E14 - 0x80335F78;
    *(.text.dvdlow_AlarmHandler)
    . = 0x80336E98 - 0x80335F78;
    *(.text.AlarmHandlerForTimeout)
    . = 0x80336F08 - 0x80335F78;
    *(.text.Read)
    . = 0x80337018 - 0x80335F78;
    *(.text.SeekTwiceBeforeRead)
    . = 0x80337098 - 0x80335F78;
    *(.text.DVDLowRead)
    . = 0x80337330 - 0x80335F78;
    *(.text.DVDLowSeek)
    . = 0x803373C4 - 0x80335F78;
    *(.text.DVDLowWaitCoverClose)
    . = 0x803373F0 - 0x80335F78;
    *(.text.DVDLowReadDiskID)
    . = 0x80337494 - 0x80335F78;
    *(.text.DVDLowStopMotor)
    . = 0x80337520 - 0x80335F78;
    *(.text.DVDLowRequestError)
    . = 0x803375AC - 0x80335F78;
    *(.text.DVDLowInquiry)
    . = 0x80337648 - 0x80335F78;
    *(.text.DVDLowAudioStream)
    . = 0x803376E0 - 0x80335F78;
    *(.text.DVDLowRequestAudioStatus)
    . = 0x8033776C - 0x80335F78;
    *(.text.DVDLowAudioBufferConfig)
    . = 0x80337808 - 0x80335F78;
    *(.text.DVDLowReset)
    . = 0x803378C4 - 0x80335F78;
    *(.text.DVDLowBreak)
    . = 0x803378D8 - 0x80335F78;
    *(.text.DVDLowClearCallback)
    . = 0x803378F0 - 0x80335F78;
    *(.text.__DVDLowSetWAType)
    . = 0x80337934 - 0x80335F78;
    *(.text.__DVDFSInit)
    . = 0x8033796C - 0x80335F78;
    *(.text.DVDConvertPathToEntrynum)
    . = 0x80337C60 - 0x80335F78;
    *(.text.DVDFastOpen)
    . = 0x80337CD4 - 0x80335F78;
    *(.text.DVDClose)
    . = 0x80337CF8 - 0x80335F78;
    *(.text.DVDReadAsyncPrio)
    . = 0x80337DB8 - 0x80335F78;
    *(.text.cbForReadAsync)
    . = 0x80337DE8 - 0x80335F78;
    *(.text.DVDInit)
    . = 0x80337EE4 - 0x80335F78;
    *(.text.stateReadingFST)
    . = 0x80337F38 - 0x80335F78;
    *(.text.cbForStateReadingFST)
    . = 0x80337FB8 - 0x80335F78;
    *(.text.cbForStateError)
    . = 0x80338060 - 0x80335F78;
    *(.text.stateTimeout)
    . = 0x803380FC - 0x80335F78;
    *(.text.stateGettingError)
    . = 0x80338124 - 0x80335F78;
    *(.text.CategorizeError)
    . = 0x803381D8 - 0x80335F78;
    *(.text.cbForStateGettingError)
    . = 0x8033846C - 0x80335F78;
    *(.text.cbForUnrecoveredError)
    . = 0x803384D4 - 0x80335F78;
    *(.text.cbForUnrecoveredErrorRetry)
    . = 0x8033856C - 0x80335F78;
    *(.text.stateGoToRetry)
    . = 0x80338594 - 0x80335F78;
    *(.text.cbForStateGoToRetry)
    . = 0x803386EC - 0x80335F78;
    *(.text.stateCheckID)
    . = 0x803387D0 - 0x80335F78;
    *(.text.stateCheckID3)
    . = 0x80338804 - 0x80335F78;
    *(.text.stateCheckID2)
    . = 0x8033883C - 0x80335F78;
    *(.text.cbForStateCheckID1)
    . = 0x80338950 - 0x80335F78;
    *(.text.cbForStateCheckID2)
    . = 0x803389F4 - 0x80335F78;
    *(.text.cbForStateCheckID3)
    . = 0x80338AF0 - 0x80335F78;
    *(.text.dvd_AlarmHandler)
    . = 0x80338B34 - 0x80335F78;
    *(.text.stateCoverClosed)
    . = 0x80338C00 - 0x80335F78;
    *(.text.stateCoverClosed_CMD)
    . = 0x80338C30 - 0x80335F78;
    *(.text.cbForStateCoverClosed)
    . = 0x80338CA0 - 0x80335F78;
    *(.text.stateMotorStopped)
    . = 0x80338CC8 - 0x80335F78;
    *(.text.cbForStateMotorStopped)
    . = 0x80338DAC - 0x80335F78;
    *(.text.stateReady)
    . = 0x80338FF4 - 0x80335F78;
    *(.text.stateBusy)
    . = 0x803392B4 - 0x80335F78;
    *(.text.cbForStateBusy)
    . = 0x80339888 - 0x80335F78;
    *(.text.DVDReadAbsAsyncPrio)
    . = 0x80339964 - 0x80335F78;
    *(.text.DVDReadAbsAsyncForBS)
    . = 0x80339A34 - 0x80335F78;
    *(.text.DVDReadDiskID)
    . = 0x80339B08 - 0x80335F78;
    *(.text.DVDReset)
    . = 0x80339B4C - 0x80335F78;
    *(.text.DVDGetDriveStatus)
    . = 0x80339BF8 - 0x80335F78;
    *(.text.DVDSetAutoInvalidation)
    . = 0x80339C08 - 0x80335F78;
    *(.text.DVDCancelAsync)
    . = 0x80339E78 - 0x80335F78;
    *(.text.DVDCancel)
    . = 0x80339F24 - 0x80335F78;
    *(.text.cbForCancelSync)
    . = 0x80339F48 - 0x80335F78;
    *(.text.DVDGetCurrentDiskID)
    . = 0x80339F50 - 0x80335F78;
    *(.text.DVDCheckDisk)
    . = 0x8033A034 - 0x80335F78;
    *(.text.__DVDPrepareResetAsync)
    . = 0x8033A150 - 0x80335F78;
    *(.text.__DVDClearWaitingQueue)
    . = 0x8033A188 - 0x80335F78;
    *(.text.__DVDPushWaitingQueue)
    . = 0x8033A1F0 - 0x80335F78;
    *(.text.__DVDPopWaitingQueue)
    . = 0x8033A290 - 0x80335F78;
    *(.text.__DVDCheckWaitingQueue)
    . = 0x8033A2E8 - 0x80335F78;
    *(.text.__DVDDequeueWaitingQueue)
    . = 0x8033A348 - 0x80335F78;
    *(.text.__DVDStoreErrorCode)
    . = 0x8033A4A0 - 0x80335F78;
    *(.text.cb)
    . = 0x8033A578 - 0x80335F78;
    *(.text.__fstLoad)
    . = 0x8033A6E0 - 0x80335F78;
    *(.text.restgpr)
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}
dvdlow_command_list = 0x804A7488;
dvdlow_alarm_for_wa = 0x804A74C8;
dvdlow_alarm_for_timeout = 0x804A74F0;
dvdlow_prev = 0x804A7540;
dvdlow_curr = 0x804A754C;
di_registers = 0xCC006000;
pi_reset_register = 0xCC003024;
/* The driver's functions without guest code in the tests: gaps of blr. */
