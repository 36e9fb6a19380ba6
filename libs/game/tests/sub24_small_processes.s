# The fighter's CPU and dynamics processes and its hitlag entry written from
# their steps at their guest addresses: the lockstep oracle of the three
# block-dispatched ports. Gaps are blr words.

        .set    BASE, 0x8006ABA0
        .set    ftCo_IsCpuControlled, 0x800A2040
        .set    ftCo_800B3900, 0x800B3900
        .set    ftCo_8009E0A8, 0x8009E0A8

        .include "sub11_guest.inc"

        .text
.Lstart:
        func    Fighter_procCpu, 0x8006ABA0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x221F(%r3)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     1f
        call    ftCo_IsCpuControlled
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        call    ftCo_800B3900
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    Fighter_UnkRecursiveFunc_8006D044, 0x8006D044
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r12, 0x21D4(%r31)
        cmplwi  %r12, 0
        beq     2f
        mtlr    %r12                     # 0x8006D064
        blrl
2:      lbz     %r0, 0x2219(%r31)         # 0x8006D06C
        li      %r5, 1
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2219(%r31)
        lwz     %r3, 0x1A5C(%r31)
        cmplwi  %r3, 0
        beq     9f
        lbz     %r0, 0x2219(%r31)         # 0x8006D088
        rlwinm. %r0, %r0, 0, 31, 31
        bne     9f
        lwz     %r4, 0x2C(%r3)            # 0x8006D094
        lbz     %r0, 0x2219(%r4)
        rlwimi  %r0, %r5, 0, 31, 31
        stb     %r0, 0x2219(%r4)
        lwz     %r31, 0x2C(%r3)
        lwz     %r12, 0x21D4(%r31)
        cmplwi  %r12, 0
        beq     3f
        mtlr    %r12                     # 0x8006D0B4
        blrl
3:      lbz     %r0, 0x2219(%r31)         # 0x8006D0BC
        li      %r5, 1
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2219(%r31)
        lwz     %r3, 0x1A5C(%r31)
        cmplwi  %r3, 0
        beq     9f
        lbz     %r0, 0x2219(%r31)         # 0x8006D0D8
        rlwinm. %r0, %r0, 0, 31, 31
        bne     9f
        lwz     %r4, 0x2C(%r3)            # 0x8006D0E4
        lbz     %r0, 0x2219(%r4)
        rlwimi  %r0, %r5, 0, 31, 31
        stb     %r0, 0x2219(%r4)
        bl      Fighter_UnkRecursiveFunc_8006D044
9:      lwz     %r0, 52(%r1)              # 0x8006D0F8
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        func    Fighter_procDynamics, 0x8006D9AC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221F(%r4)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     1f
        lbz     %r0, 0x2219(%r4)
        rlwinm. %r0, %r0, 30, 31, 31
        bne     1f
        call    ftCo_8009E0A8
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        blr
