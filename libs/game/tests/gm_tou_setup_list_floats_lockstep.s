# Two display updaters of the tournament setup's entrant list, written from
# their steps: the fighter icon of a list row (fn_80191D38) and the cursor of
# the saved-name grid (fn_8019237C); r3 = the element entity.
	.text
	.globl fn_80191D38
fn_80191D38:
	stwu 1,-48(1)
	mflr 0
	stw 0,52(1)
	stmw 28,32(1)
	mr 31,3
	bl gm_GetTournamentData
	mr 30,3
	lwz 0,0(30)
	lwz 3,0x28(31)
	li 4,0x10
	cmpwi 0,9
	bgt 1f
	bl TUL_JObjSetFlagsAll
	b 9f
1:	bl TUL_JObjClearFlagsAll
	mr 3,31
	bl fn_8018F62C
	mr 29,3                # the row's entrant
	lis 28,0x8048
	addi 28,28,-0x6648     # SetupScene
	lbz 4,3(28)
	cmpw 29,4
	blt 2f
	lbz 5,0x2E(30)
	cmpw 29,5
	bge 2f
	lbz 4,3(28)
	addi 4,4,11
	cmpw 29,4
	ble 3f
2:	lwz 3,0x28(31)
	li 4,0x10
	bl TUL_JObjSetFlagsAll
	b 9f
3:	lbz 4,3(28)
	subf 4,4,29
	xoris 4,4,0x8000
	lis 0,0x4330
	stw 0,8(1)
	stw 4,12(1)
	lfd 0,8(1)
	lis 5,k_signed_bias@ha
	lfd 1,k_signed_bias@l(5)
	fsubs 0,0,1
	lis 5,k_row_top@ha
	lfs 1,k_row_top@l(5)
	lis 5,k_row_pitch@ha
	lfs 2,k_row_pitch@l(5)
	fnmsubs 2,2,0,1
	lis 5,k_unchanged@ha
	lfs 1,k_unchanged@l(5)
	lis 5,k_row_z@ha
	lfs 3,k_row_z@l(5)
	lwz 3,0x28(31)
	bl fn_8018FDC4
	mulli 5,29,18
	add 5,30,5
	lbz 0,0x3C(5)
	cmpwi 0,0
	beq 4f
	lis 5,k_random_frame@ha
	lfs 1,k_random_frame@l(5)
	b 5f
4:	lbz 3,0x3A(5)
	lbz 4,0x3E(5)
	bl fn_8018F71C
5:	lwz 3,0x28(31)
	bl fn_8019044C
	mulli 5,29,18
	add 5,30,5
	lbz 6,0x3A(5)
	lis 7,0x803E
	addi 7,7,-0x62E0+0x72
	lbzx 0,7,6
	lwz 3,0x28(31)
	li 4,0x10
	cmpwi 0,0
	beq 6f
	bl TUL_JObjClearFlagsAll
	b 9f
6:	bl TUL_JObjSetFlagsAll
9:	lmw 28,32(1)
	lwz 0,52(1)
	mtlr 0
	addi 1,1,48
	blr

	.balign 8
k_signed_bias:	.long 0x43300000, 0x80000000
k_unsigned_bias:	.long 0x43300000, 0
k_row_top:	.long 0x414CCCD5       # 12.8000078
k_row_pitch:	.long 0x4027AE18     # 2.62000084
k_unchanged:	.float 666.0
k_row_z:	.float 0.1
k_random_frame:	.float 201.0
k_grid_pitch_x:	.long 0x40E6147A   # 7.18999958
k_grid_left:	.float -1.8
k_grid_pitch_y:	.float 2.3
k_grid_top:	.float 2.7

	.org 0x8019237C - 0x80191D38
	.globl fn_8019237C
fn_8019237C:
	stwu 1,-32(1)
	mflr 0
	stw 0,36(1)
	stw 31,28(1)
	stw 30,24(1)
	mr 31,3
	bl gm_GetTournamentData
	lwz 30,0(3)
	lwz 3,0x28(31)
	li 4,0x10
	cmpwi 30,9
	bgt 1f
	bl TUL_JObjSetFlagsAll
	b 9f
1:	bl TUL_JObjClearFlagsAll
	cmpwi 30,15
	beq 2f
	lwz 3,0x28(31)
	li 4,0x10
	bl TUL_JObjSetFlagsAll
	b 9f
2:	lis 5,0x8048
	lbz 4,-0x6648+0x0A(5)  # the frame cycle
	lis 0,0x4330
	stw 0,8(1)
	stw 4,12(1)
	lfd 0,8(1)
	lis 5,k_unsigned_bias@ha
	lfd 1,k_unsigned_bias@l(5)
	fsubs 1,0,1
	lwz 3,0x28(31)
	bl fn_8019044C
	lis 5,0x8048
	lbz 4,-0x6648+0x05(5)  # the grid cursor
	rlwinm 6,4,0,30,31     # column
	rlwinm 7,4,30,26,31    # row
	lis 0,0x4330
	stw 0,8(1)
	stw 6,12(1)
	lfd 0,8(1)
	stw 7,12(1)
	lfd 2,8(1)
	lis 5,k_unsigned_bias@ha
	lfd 1,k_unsigned_bias@l(5)
	fsubs 0,0,1
	fsubs 2,2,1
	lis 5,k_grid_pitch_x@ha
	lfs 3,k_grid_pitch_x@l(5)
	lis 5,k_grid_left@ha
	lfs 4,k_grid_left@l(5)
	fmadds 1,3,0,4
	lis 5,k_grid_pitch_y@ha
	lfs 3,k_grid_pitch_y@l(5)
	lis 5,k_grid_top@ha
	lfs 4,k_grid_top@l(5)
	fnmsubs 2,3,2,4
	lis 5,k_unchanged@ha
	lfs 3,k_unchanged@l(5)
	lwz 3,0x28(31)
	bl fn_8018FDC4
9:	lwz 31,28(1)
	lwz 30,24(1)
	lwz 0,36(1)
	mtlr 0
	addi 1,1,32
	blr
