# The envelope and the mix at their guest addresses: the envelope opens the
# guest's 136-byte frame and hands its body the volume record at r1 + 20;
# the mix enters its body (sub13_synth_mix.c).
        .section .e_TUL_SynthSFXVolumeEnvelope, "ax"
        .globl  TUL_SynthSFXVolumeEnvelope
TUL_SynthSFXVolumeEnvelope:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        addi    %r3, %r1, 20
        bl      TUL_SynthSFXVolumeEnvelope_body
        lwz     %r0, 140(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr

        .section .e_TUL_SynthSFXUpdateMix, "ax"
        .globl  TUL_SynthSFXUpdateMix
TUL_SynthSFXUpdateMix:
        b       TUL_SynthSFXUpdateMix_body
