# The request steps that compiled C does not fit into their guest ranges.

# fn_80023750: volume and pan doubled and clamped to 0..255 (signed), which
# leaves their low 8 bits; the id, track and group as the caller left them.
        .section .t_scaled, "ax"
        .globl  fn_80023750
fn_80023750:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        slwi    %r4, %r4, 1
        cmpwi   %r4, 0
        bge     1f
        li      %r4, 0
1:      cmpwi   %r4, 255
        ble     2f
        li      %r4, 255
2:      slwi    %r5, %r5, 1
        cmpwi   %r5, 0
        bge     3f
        li      %r5, 0
3:      cmpwi   %r5, 255
        ble     4f
        li      %r5, 255
4:      bl      TUL_AudioSFXStartParam
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# fn_80023ED4: the stream start; volume doubled and clamped to 0..255, the
# group clamped to 0..8 (both signed), not masked.
        .section .t_stream, "ax"
        .globl  fn_80023ED4
fn_80023ED4:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        slwi    %r4, %r4, 1
        cmpwi   %r4, 0
        bgt     1f
        li      %r4, 0
1:      cmpwi   %r4, 255
        blt     2f
        li      %r4, 255
2:      cmpwi   %r5, 0
        bgt     3f
        li      %r5, 0
3:      cmpwi   %r5, 8
        blt     4f
        li      %r5, 8
4:      bl      TUL_AudioPStreamStartChParam
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# lbAudioAx_80024B1C, lbAudioAx_80024B58: the value clamped to 0..127
# (0 below 1, signed), then doubled.
        .macro  control section, name, callee
        .section \section, "ax"
        .globl  \name
\name:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        cmpwi   %r4, 1
        bge     1f
        li      %r4, 0
1:      cmpwi   %r4, 127
        ble     2f
        li      %r4, 127
2:      slwi    %r4, %r4, 1
        bl      \callee
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm
        control .t_pan, lbAudioAx_80024B1C, TUL_AudioSFXSetPan
        control .t_volume, lbAudioAx_80024B58, TUL_AudioSFXSetVolumeEx

# lbAudioAx_80024B94: the pitch clamped to -1200..1200, the engine's word
# returned.
        .section .t_pitch, "ax"
        .globl  lbAudioAx_80024B94
lbAudioAx_80024B94:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        cmpwi   %r4, -1199
        bge     1f
        li      %r4, -1200
1:      cmpwi   %r4, 1199
        ble     2f
        li      %r4, 1200
2:      bl      TUL_AudioSFXSetPitchFid
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
