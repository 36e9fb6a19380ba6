/* The controller driver and its stick clamping as guest code at their guest
   addresses; gaps hold blr. */
INCLUDE sub7_callees.ld
SECTIONS {
  .text 0x8034CB50 : {
    FILL(0x4E800020);
    . = 0x8034CB50 - 0x8034CB50;
    *(.text.ClampStick)
    . = 0x8034CC80 - 0x8034CB50;
    *(.text.PADClamp)
    . = 0x8034CD88 - 0x8034CB50;
    *(.text.UpdateOrigin)
    . = 0x8034CF2C - 0x8034CB50;
    *(.text.PADOriginCallback)
    . = 0x8034CFF0 - 0x8034CB50;
    *(.text.PADOriginUpdateCallback)
    . = 0x8034D0B0 - 0x8034CB50;
    *(.text.PADProbeCallback)
    . = 0x8034D188 - 0x8034CB50;
    *(.text.PADTypeAndStatusCallback)
    . = 0x8034D4B4 - 0x8034CB50;
    *(.text.PADReceiveCheckCallback)
    . = 0x8034D5E8 - 0x8034CB50;
    *(.text.PADReset)
    . = 0x8034D6E8 - 0x8034CB50;
    *(.text.PADRecalibrate)
    . = 0x8034D7EC - 0x8034CB50;
    *(.text.PADInit)
    . = 0x8034DA00 - 0x8034CB50;
    *(.text.PADRead)
    . = 0x8034DDAC - 0x8034CB50;
    *(.text.PADSetSamplingRate)
    . = 0x8034DE98 - 0x8034CB50;
    *(.text.SIRefreshSamplingRate)
    . = 0x8034DEBC - 0x8034CB50;
    *(.text.PADControlMotor)
    . = 0x8034DF60 - 0x8034CB50;
    *(.text.PADSetSpec)
    . = 0x8034DFC0 - 0x8034CB50;
    *(.text.SPEC0_MakeStatus)
    . = 0x8034E134 - 0x8034CB50;
    *(.text.SPEC1_MakeStatus)
    . = 0x8034E2A8 - 0x8034CB50;
    *(.text.SPEC2_MakeStatus)
    . = 0x8034E6A0 - 0x8034CB50;
    *(.text.pad_OnReset)
    . = 0x8034E834 - 0x8034CB50;
    *(.text.SamplingHandler)
    . = 0x8034E894 - 0x8034CB50;
    *(.text.PADSetSamplingCallback)
    . = 0x8034E8E8 - 0x8034CB50;
    *(.text.__PADDisableRecalibration)
    . = 0x8034E964 - 0x8034CB50;
    *(.text.restgpr)
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}
