# efLib_Destroy and efLib_DestroyAll written block for block from their
# steps at their guest addresses (the second follows the first directly), so
# that the return addresses of their calls are the guest's.
# r13 = _SDA_BASE_: TUL_GObjPLinkHead at r13 - 15988, TUL_GObj_JObjKind at
# r13 - 15959.

# One GObj of a process list (in register g): its successor to r29; when its
# user data is an effect of the owner r31, the generators bound to its joint
# are released and it is freed; then on at `next`.
        .macro  destroy_if_owned g, next
        lwz     %r28, 0x2C(\g)
        lwz     %r29, 8(\g)
        cmplwi  %r28, 0
        beq     \next
        lwz     %r0, 8(%r28)
        cmplw   %r0, %r31
        bne     \next
        lwz     %r4, 4(%r28)
        lbz     %r0, -15959(%r13)
        lbz     %r3, 6(%r4)
        cmplw   %r3, %r0
        bne     1f
        lwz     %r3, 0x28(%r4)
        mr      %r4, %r30
        li      %r5, 0
        bl      TUL_JObjWalkTree
1:      lwz     %r3, 4(%r28)
        bl      TUL_GObjFree
        .endm

        .text
# r3 = the effect GObj.
        .globl  efLib_Destroy
efLib_Destroy:
        mflr    %r0                     # 0x8005B780
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     .Ldestroy_out
        lbz     %r0, 0x29(%r3)          # 0x8005B7A0: load_kind
        cmplwi  %r0, 0
        bne     .Ldestroy_out
        cmplwi  %r31, 0                 # 0x8005B7AC
        beq     .Ldestroy_out
        lis     %r4, 0x8046             # 0x8005B7B4: efLib_ParamTable
        addi    %r4, %r4, -0x70A0
        lwz     %r3, 0(%r4)
        li      %r0, 0
        cmplw   %r3, %r31
        bne     1f
        stw     %r0, 0(%r4)             # 0x8005B7CC
1:
        .rept   7
        lwzu    %r3, 8(%r4)             # 0x8005B7D0 + 16k
        cmplw   %r3, %r31
        bne     2f
        stw     %r0, 0(%r4)             # 0x8005B7DC + 16k
2:
        .endr
        lbz     %r3, 6(%r31)            # 0x8005B840
        lbz     %r0, -15959(%r13)
        cmplw   %r3, %r0
        bne     3f
        lwz     %r3, 0x28(%r31)         # 0x8005B850
        lis     %r4, 0x803A
        addi    %r4, %r4, -0x2978       # tul_8039D688
        li      %r5, 0
        bl      TUL_JObjWalkTree
3:      mr      %r3, %r31               # 0x8005B864
        bl      TUL_GObjFree
.Ldestroy_out:
        lwz     %r0, 36(%r1)            # 0x8005B86C
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# r3 = the owner GObj.
        .globl  efLib_DestroyAll
efLib_DestroyAll:
        mflr    %r0                     # 0x8005B880
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        mr      %r31, %r3
        lis     %r5, 0x8046
        addi    %r5, %r5, -0x70A0
        li      %r0, 0
        lwz     %r3, 0(%r5)
        cmplw   %r3, %r31
        bne     1f
        stw     %r0, 0(%r5)             # 0x8005B8B8
1:      addi    %r3, %r5, 8             # 0x8005B8BC
        lwz     %r4, 0(%r3)
        cmplw   %r4, %r31
        bne     2f
        stw     %r0, 0(%r3)             # 0x8005B8CC
2:
        .rept   6
        lwzu    %r4, 8(%r3)             # 0x8005B8D0 + 16k
        cmplw   %r4, %r31
        bne     3f
        stw     %r0, 0(%r3)             # 0x8005B8DC + 16k
3:
        .endr
        lwz     %r4, -15988(%r13)       # 0x8005B930
        lwz     %r4, 44(%r4)            # head of process list 11
        lis     %r3, 0x803A
        addi    %r30, %r3, -0x2978
        b       .Llist11_test
.Llist11:
        destroy_if_owned %r4, .Llist11_next   # 0x8005B944
.Llist11_next:
        mr      %r4, %r29               # 0x8005B98C
.Llist11_test:
        cmplwi  %r4, 0                  # 0x8005B990
        bne     .Llist11
        lwz     %r3, -15988(%r13)       # 0x8005B998
        lwz     %r29, 48(%r3)           # head of process list 12
        lis     %r3, 0x803A
        addi    %r30, %r3, -0x2978
        b       .Llist12_test
.Llist12:
        destroy_if_owned %r29, .Llist12_test  # 0x8005B9AC
.Llist12_test:
        cmplwi  %r29, 0                 # 0x8005B9F4
        bne     .Llist12
        lbz     %r3, 6(%r31)            # 0x8005B9FC
        lbz     %r0, -15959(%r13)
        cmplw   %r3, %r0
        bne     6f
        lwz     %r3, 0x28(%r31)         # 0x8005BA0C
        lis     %r4, 0x803A
        addi    %r4, %r4, -0x2978
        li      %r5, 0
        bl      TUL_JObjWalkTree
6:      lwz     %r0, 92(%r1)            # 0x8005BA20
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
