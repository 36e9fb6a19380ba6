# The mix at its guest address enters its body (sub13_synth_mix.c).
        .section .e_TUL_SynthSFXUpdateMix, "ax"
        .globl  TUL_SynthSFXUpdateMix
TUL_SynthSFXUpdateMix:
        b       TUL_SynthSFXUpdateMix_body
