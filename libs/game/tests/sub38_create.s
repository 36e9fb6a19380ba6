# efLib_Create written block for block from its steps at its guest address,
# each block at the address its step names (nops fill a block up where the
# steps take fewer instructions), so that the return addresses of its calls
# are the guest's. r13 = _SDA_BASE_, r2 = _SDA2_BASE_.
# r27 = the id, r28 = the owner and later the joint, r29 = the descriptor,
# r30 = the Effect, r31 = the first report format.

        .macro  pad_to addr
        .rept   ((\addr) - 0x8005BE88 - (. - efLib_Create)) / 4
        nop
        .endr
        .endm

        .text
        .globl  efLib_Create
efLib_Create:
        mflr    %r0                     # 0x8005BE88
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r27, 20(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        lis     %r3, 0x1062             # kind = id / 1000, truncating
        addi    %r3, %r3, 0x4DD3
        mulhw   %r3, %r3, %r27
        srawi   %r3, %r3, 6
        srwi    %r0, %r3, 31
        add     %r3, %r3, %r0
        mulli   %r0, %r3, 1000          # index = id - 1000 kind
        subf    %r0, %r0, %r27
        mulli   %r4, %r3, 12            # the kind's table word in efAsync_DatEntries
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x025C
        add     %r4, %r5, %r4
        lwz     %r29, 8(%r4)
        mulli   %r0, %r0, 20
        add     %r29, %r29, %r0
        lis     %r31, 0x803C
        addi    %r31, %r31, -0x0860     # 0x803BF7A0
        lwz     %r0, -20920(%r13)       # efLib_LoadKind
        cmpwi   %r0, 0
        pad_to  0x8005BEF8
        bne     .Lalloc
        lwz     %r3, -20916(%r13)       # 0x8005BEFC: efLib_EffectCount
        cmplwi  %r3, 64
        blt     .Lcount
        bl      efLib_RemoveLast        # 0x8005BF08
.Lcount:
        lwz     %r3, -20916(%r13)       # 0x8005BF0C
        addi    %r0, %r3, 1
        stw     %r0, -20916(%r13)
.Lalloc:
        lis     %r3, 0x8046             # 0x8005BF18: efLib_AllocData
        addi    %r3, %r3, -0x7150
        bl      TUL_ObjAlloc
        cmplwi  %r3, 0                  # 0x8005BF24
        bne     .Lclear
        li      %r30, 0                 # 0x8005BF2C
        b       .Lmade
.Lclear:
        mr      %r30, %r3               # 0x8005BF34
        li      %r0, 0
        stw     %r0, 0(%r30)
        stw     %r0, 4(%r30)
        stw     %r0, 0x0C(%r30)
        stw     %r0, 0x10(%r30)
        stb     %r0, 0x28(%r30)
        stb     %r0, 0x26(%r30)
        stb     %r0, 0x27(%r30)
        lwz     %r0, -20920(%r13)
        stb     %r0, 0x29(%r30)
.Lmade:
        cmplwi  %r30, 0                 # 0x8005BF60
        bne     .Lowner
        li      %r3, 0                  # 0x8005BF68
        b       .Lout
.Lowner:
        cmplwi  %r28, 0                 # 0x8005BF70
        bne     .Llist
        lbz     %r0, 0x29(%r30)         # 0x8005BF78
        cmplwi  %r0, 0
        beq     .Llist
        addi    %r3, %r31, 0x38         # 0x8005BF84: 0x803BF7D8
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -32000       # 0x8005BF90
        li      %r4, 177
        addi    %r5, %r13, -31992
        bl      __assert
.Llist:
        cmpwi   %r27, 27                # 0x8005BFA0
        bge     .Llist11
        cmpwi   %r27, 25                # 0x8005BFA8
        bge     .Llist12
.Llist11:
        li      %r4, 11                 # 0x8005BFB0
        b       .Lgobj
.Llist12:
        li      %r4, 12                 # 0x8005BFB8
.Lgobj:
        stw     %r28, 8(%r30)           # 0x8005BFBC
        li      %r3, 8
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 4(%r30)            # 0x8005BFCC
        cmplwi  %r3, 0
        bne     .Llink
        lwz     %r0, 4(%r30)            # 0x8005BFD8
        cmplwi  %r0, 0
        beq     .Lno_gobj
        lbz     %r0, 0x29(%r30)         # 0x8005BFE4
        cmplwi  %r0, 0
        bne     .Lfree
        lwz     %r3, -20916(%r13)       # 0x8005BFF0
        subi    %r0, %r3, 1
        stw     %r0, -20916(%r13)
.Lfree:
        lis     %r3, 0x8046             # 0x8005BFFC
        addi    %r3, %r3, -0x7150
        mr      %r4, %r30
        bl      TUL_ObjFree
        b       .Lzero                  # 0x8005C00C
.Lno_gobj:
        mr      %r3, %r31               # 0x8005C010
        mr      %r4, %r30
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -32000       # 0x8005C020
        li      %r4, 53
        addi    %r5, %r13, -31992
        bl      __assert
.Lzero:
        li      %r3, 0                  # 0x8005C030
        b       .Lout
.Llink:
        lwz     %r3, 4(%r30)            # 0x8005C038
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070        # TUL_GObj_JObjCallback
        li      %r5, 7
        li      %r6, 1
        bl      GObj_SetupGXLink
        lwz     %r3, 4(%r30)            # 0x8005C050
        lis     %r5, 0x8006
        addi    %r5, %r5, -0x44C0       # efLib_remove_user_data
        li      %r4, 8
        mr      %r6, %r30
        bl      GObj_InitUserData
        lwz     %r3, 4(%r29)            # 0x8005C068
        bl      TUL_JObjLoadJoint
        mr.     %r28, %r3               # 0x8005C070
        bne     .Lattach
        lwz     %r3, 4(%r30)            # 0x8005C078
        bl      TUL_GObjFree
        li      %r3, 0                  # 0x8005C080
        b       .Lout
.Lattach:
        lwz     %r3, 4(%r30)            # 0x8005C088
        lbz     %r4, -15959(%r13)       # TUL_GObj_JObjKind
        mr      %r5, %r28
        bl      TUL_GObjObject_80390A70
        lfs     %f1, -30840(%r2)        # 0x8005C098
        lfs     %f0, 0(%r29)
        fmuls   %f1, %f1, %f0
        bl      __cvt_fp2unsigned
        li      %r0, 10                 # 0x8005C0A8
        divwu   %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r0, %r4, %r3
        pad_to  0x8005C0C0
        beq     .Llifetime
        mr      %r3, %r28               # 0x8005C0C4
        lis     %r4, 0x0800
        bl      lb_80011C18
.Llifetime:
        lfs     %f1, 0(%r29)            # 0x8005C0D0
        bl      __cvt_fp2unsigned
        sth     %r3, 0x24(%r30)         # 0x8005C0D8
        lhz     %r3, 0x24(%r30)
        cmplwi  %r3, 0
        beq     .Lanims
        addi    %r0, %r3, 1             # 0x8005C0E8
        sth     %r0, 0x24(%r30)
.Lanims:
        lwz     %r4, 8(%r29)            # 0x8005C0F0
        lwz     %r5, 0x0C(%r29)
        lwz     %r6, 0x10(%r29)
        cmplwi  %r4, 0
        bne     .Lanimate
        cmplwi  %r5, 0
        bne     .Lanimate
        cmplwi  %r6, 0
        bne     .Lanimate
        pad_to  0x8005C128
        b       .Lproc
.Lanimate:
        mr      %r3, %r28               # 0x8005C12C
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r28               # 0x8005C134
        lfs     %f1, -30836(%r2)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, -20912(%r13)       # 0x8005C140: efLib_AnimCount
        addi    %r0, %r3, 1
        stw     %r0, -20912(%r13)
        slwi    %r0, %r3, 2
        lis     %r4, 0x8046
        addi    %r4, %r4, -0x7120       # efLib_AnimQueue
        stwx    %r28, %r4, %r0
        lwz     %r0, -20912(%r13)
        cmpwi   %r0, 32
        pad_to  0x8005C168
        blt     .Lproc
        addi    %r3, %r31, 0x50         # 0x8005C16C: 0x803BF7F0
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -32000       # 0x8005C178
        li      %r4, 224
        addi    %r5, %r13, -31992
        bl      __assert
.Lproc:
        lwz     %r3, 4(%r30)            # 0x8005C188
        lis     %r4, 0x8006
        addi    %r4, %r4, -0x43B0       # efLib_Update
        li      %r5, 15
        bl      TUL_GObj_SetupProc
        mr      %r3, %r30               # 0x8005C19C
.Lout:
        lmw     %r27, 20(%r1)           # 0x8005C1A0
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
